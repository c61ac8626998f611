#pragma once

#include <QMenuBar>
#include <functional>
#include <vector>

#include "ui/menu.h"

namespace desktop::qt {

// A window's menu bar over its form menus. Just before a menu drops down its
// Opening event runs and the menu is filled afresh, so that what the program
// set there shows at once; a chosen item runs the form menu's Choose.
class MenuBarView {
public:
    // `changed` runs when a form menu changes; `takesInput` tells whether the
    // user's choices may reach the program now.
    MenuBarView(QMenuBar& bar, const std::vector<ui::Menu*>& menus, std::function<void()> changed,
                std::function<bool()> takesInput);
    MenuBarView(const MenuBarView&) = delete;
    MenuBarView& operator=(const MenuBarView&) = delete;
    ~MenuBarView();

    // Fills every menu from its form menu.
    void Sync();

private:
    struct Dropdown {
        ui::Menu* model;
        QMenu* menu;
    };
    void Opening(const Dropdown& dropdown);

    std::vector<Dropdown> dropdowns_;
    std::function<bool()> takesInput_;
};

}  // namespace desktop::qt
