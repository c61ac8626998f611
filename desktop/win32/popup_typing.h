#pragma once

#include <optional>

#include "desktop/win32/win32_api.h"
#include "ui/menu.h"
#include "ui/menu_type_ahead.h"

namespace desktop::win32 {

// The letters typed into an open popup menu. The platform handles the items'
// access keys itself and tells the menu's owner of every other character
// (WM_MENUCHAR); the owner's answer selects the first item whose name starts
// with what has been typed (ui::AnswerTyped), as MNC_SELECT.
class PopupTyping {
public:
    // `popup` was filled from `model` (FillMenu): its positions are the
    // model's visible items.
    PopupTyping(HMENU popup, const ui::Menu& model);
    PopupTyping(const PopupTyping&) = delete;
    PopupTyping& operator=(const PopupTyping&) = delete;
    ~PopupTyping();

    // The answer to WM_MENUCHAR for the open popup, or none when the message
    // is for another menu.
    static std::optional<LRESULT> AnswerMenuChar(WPARAM wParam, LPARAM lParam);

private:
    LRESULT Answer(wchar_t character);

    HMENU popup_;
    const ui::Menu& model_;
    ui::TypeAhead typing_;
    PopupTyping* outer_;
};

}  // namespace desktop::win32
