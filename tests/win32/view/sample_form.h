/*
 * Builds a small form model whose handlers do nothing but count or record, so a test can drive a
 * native window and then read what reached the model. The constructor lays out the controls and
 * the menu in twips, then connects the handlers to the public fields at the end. The handlers hold
 * the form's address, so a form has to stay where it was built.
 */
#pragma once

#include "ui/list_box.h"
#include "ui/menu.h"
#include "ui/simple_controls.h"
#include "ui/window.h"

namespace win32_test {

// A form with one control of each kind the tests drive, and a menu, counting
// the events that reach it.
class SampleForm final : public ui::Window {
public:
    SampleForm()
        : ui::Window("SampleForm"),
          List1("List1", {240, 540, 2895, 1635}, true),
          Text1("Text1", {360, 2300, 2415, 285}),
          Check1("Check1", {3000, 2300, 1000, 255}, "&Highlight"),
          Command1("Command1", {3360, 540, 1095, 375}, "&Add"),
          Command2("Command2", {3360, 960, 1095, 375}, "&Close"),
          Label1("Label1", {310, 165, 0, 0}),
          Shape1("Shape1", {120, 1080, 3975, 1095}, {128, 128, 128}),
          mnuSetup("mnuSetup", "&Setup") {
        // The caption ends in the UTF-8 form of U+2713, a character outside Latin-1.
        SetCaption("Sample \xE2\x9C\x93");
        Move(2475, 2325, 4800, 3435);
        SetWindowFont({"Arial", 9, false});
        Command1.SetDefault(true);
        Command2.SetCancel(true);
        // Low enough that a test reaches the limit with a fourth character.
        Text1.SetMaxLength(3);
        Label1.SetAutoSize(true);
        Label1.SetCaption("Menu Count: 3");
        Add(List1);
        Add(Text1);
        Add(Check1);
        Add(Command1);
        Add(Command2);
        Add(Label1);
        Add(Shape1);
        mnuSetup.CreateItem(0, "&Add Menu Entry");
        mnuSetup.CreateItem(1, "-");
        mnuSetup.CreateItem(2, "&Close");
        AddMenu(mnuSetup);

        // Connected after the set-up above, so nothing that building the form raises is counted.
        Command1.Click.Connect([this] { ++adds; });
        Command2.Click.Connect([this] { ++closes; });
        Check1.Click.Connect([this] { ++checks; });
        Text1.Change.Connect([this] { ++changes; });
        Text1.GotFocus.Connect([this] { ++textFocus; });
        List1.Click.Connect([this] { ++listClicks; });
        List1.DblClick.Connect([this] { ++listDoubleClicks; });
        List1.MouseDown.Connect([this](ui::MouseButton button) { lastButton = button; });
        mnuSetup.Opening.Connect([this] { ++openings; });
        mnuSetup.Click.Connect([this](int index) { chosen = index; });
        UnloadEvent.Connect([this] { ++unloads; });
        // Keeps x alone, in twips; the tray icon's callbacks carry their mouse message there.
        MouseMove.Connect([this](int, int, double x, double) { moveX = x; });
    }

    ui::ListBox List1;
    ui::TextBox Text1;
    ui::CheckBox Check1;
    ui::Button Command1;
    ui::Button Command2;
    ui::Label Label1;
    ui::Shape Shape1;
    ui::Menu mnuSetup;

    int adds = 0;
    int closes = 0;
    int checks = 0;
    int changes = 0;
    int textFocus = 0;
    int listClicks = 0;
    int listDoubleClicks = 0;
    // Empty until the first event, which tells "never happened" apart from any reported value. The
    // same goes for chosen and moveX.
    std::optional<ui::MouseButton> lastButton;
    int openings = 0;
    std::optional<int> chosen;
    int unloads = 0;
    std::optional<double> moveX;
};

}  // namespace win32_test
