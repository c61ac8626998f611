#pragma once

#include <functional>
#include <vector>

#include "desktop/win32/menu_items.h"
#include "desktop/win32/win32_api.h"
#include "ui/menu.h"

namespace desktop::win32 {

// The menu bar of a window, one drop-down per model menu. A drop-down is
// filled afresh when it opens, after its model's Opening; a chosen item
// runs its model's Choose. The bar sets the models' change listeners and
// clears them when it goes.
class MenuBar {
public:
    MenuBar(HWND window, const std::vector<ui::Menu*>& menus, std::function<bool()> takesInput);
    MenuBar(const MenuBar&) = delete;
    MenuBar& operator=(const MenuBar&) = delete;
    ~MenuBar();

    // WM_INITMENUPOPUP; false for a menu that is not one of the bar's.
    bool Opening(HMENU dropdown);
    // WM_COMMAND from a menu; false for an id that is not the bar's.
    bool Command(UINT id);
    // The models are gone: nothing touches them any more.
    void ForgetModels();

private:
    struct Dropdown {
        ui::Menu* model;
        HMENU menu;
    };
    HWND window_;
    HMENU bar_;
    std::vector<Dropdown> dropdowns_;
    std::function<bool()> takesInput_;
    MenuCommands commands_;
};

}  // namespace desktop::win32
