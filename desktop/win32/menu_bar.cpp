/*
 * Builds a window's menu bar from menu models and turns its commands back into calls on them. The
 * drop-downs share one set of command ids, so an id alone tells both the menu and the item. If the
 * models go before the bar, ForgetModels has to run first, because the destructor clears the
 * listener of each model still listed.
 */
#include "desktop/win32/menu_bar.h"

#include "desktop/win32/wide_text.h"

namespace desktop::win32 {

namespace {

constexpr UINT kFirstBarCommand = 0x4000;

}  // namespace

MenuBar::MenuBar(HWND window, const std::vector<ui::Menu*>& menus, std::function<bool()> takesInput)
    : window_(window),
      bar_(::CreateMenu()),
      takesInput_(std::move(takesInput)),
      commands_(kFirstBarCommand) {
    for (ui::Menu* model : menus) {
        HMENU dropdown = ::CreatePopupMenu();
        const std::wstring caption = Widen(model->Caption());
        ::AppendMenuW(bar_, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(dropdown),
                      caption.c_str());
        dropdowns_.push_back({model, dropdown});
        model->SetChangeListener([this, model, dropdown] {
            FillMenu(dropdown, *model, commands_);
            ::DrawMenuBar(window_);
        });
        FillMenu(dropdown, *model, commands_);
    }
    ::SetMenu(window_, bar_);
}

MenuBar::~MenuBar() {
    for (const Dropdown& dropdown : dropdowns_) {
        dropdown.model->SetChangeListener({});
    }
    // The bar is detached before it is destroyed; destroying it takes its drop-downs along, as
    // they are its submenus.
    if (::IsWindow(window_) && ::GetMenu(window_) == bar_) {
        ::SetMenu(window_, nullptr);
    }
    ::DestroyMenu(bar_);
}

bool MenuBar::Opening(HMENU menu) {
    for (const Dropdown& dropdown : dropdowns_) {
        if (dropdown.menu == menu) {
            if (takesInput_()) {
                dropdown.model->Opening();
            }
            FillMenu(dropdown.menu, *dropdown.model, commands_);
            return true;
        }
    }
    return false;
}

void MenuBar::ForgetModels() {
    dropdowns_.clear();
}

bool MenuBar::Command(UINT id) {
    const auto item = commands_.Find(id);
    if (!item) {
        return false;
    }
    // The id counts as handled even when input is refused and nothing is chosen.
    if (takesInput_()) {
        item->first->Choose(item->second);
    }
    return true;
}

}  // namespace desktop::win32
