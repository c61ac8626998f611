/*
 * Two windows whose controls and menu are public members, so that a test can change the model
 * directly and compare it with the widgets. Places and sizes are in twips. The members are
 * constructed before the constructor body runs, so what is added there already exists.
 */
#pragma once

#include "ui/list_box.h"
#include "ui/menu.h"
#include "ui/simple_controls.h"
#include "ui/window.h"

namespace qt_tests {

// A small form with one control of each common kind.
class SampleForm : public ui::Window {
public:
    SampleForm() : ui::Window("SampleForm") {
        SetCaption("Sample Form");
        Move(1200, 1200, 4800, 3600);
        // Tests also set a longer text from the program, which still shows whole.
        name.SetMaxLength(5);
        ok.SetDefault(true);
        cancel.SetCancel(true);
        Add(label);
        Add(name);
        Add(list);
        Add(check);
        Add(ok);
        Add(cancel);
    }

    ui::Label label{"Label1", {240, 120, 1500, 255}};
    ui::TextBox name{"Text1", {240, 540, 1500, 285}};
    ui::ListBox list{"List1", {240, 960, 1500, 1200}, false};
    ui::CheckBox check{"Check1", {2000, 540, 1200, 255}, "&Check"};
    ui::Button ok{"Command1", {2000, 960, 1095, 375}, "OK"};
    ui::Button cancel{"Command2", {2000, 1440, 1095, 375}, "Cancel"};
};

// A form with a menu bar.
class MenuForm : public ui::Window {
public:
    MenuForm() : ui::Window("MenuForm") {
        SetCaption("Menu Form");
        Move(600, 600, 4665, 2835);
        // The captions keep their ampersands: the rendering test expects the menu bar to show
        // "&Setup" unchanged.
        setup.CreateItem(0, "&Add");
        setup.CreateItem(1, "&Edit");
        setup.CreateItem(2, "-");
        setup.CreateItem(3, "&Close");
        AddMenu(setup);
        Add(button);
    }

    ui::Menu setup{"mnuSetup", "&Setup"};
    ui::Button button{"Command1", {240, 240, 1095, 375}, "&Go"};
};

}  // namespace qt_tests
