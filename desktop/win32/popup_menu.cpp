#include "desktop/win32/popup_menu.h"

#include "desktop/win32/menu_items.h"
#include "desktop/win32/popup_typing.h"

namespace desktop::win32 {

namespace {

constexpr UINT kFirstPopupCommand = 0x6000;
constexpr UINT kPopupFlags = TPM_RIGHTBUTTON | TPM_CENTERALIGN;

static_assert(static_cast<UINT>(ui::PopupFlags::RightButton) == TPM_RIGHTBUTTON &&
                  static_cast<UINT>(ui::PopupFlags::CenterAlign) == TPM_CENTERALIGN,
              "the programs' popup flags are the platform's");

// A menu opened from the keyboard starts at its default item. The platform
// selects an item of a tracked popup only from the keyboard: Down keys
// queued before the popup opens are taken by its loop as the user's.
void SelectDefaultItemOnceOpen(HWND owner, HMENU popup) {
    for (int presses = DownPressesToDefaultItem(popup); presses > 0; --presses) {
        ::PostMessageW(owner, WM_KEYDOWN, VK_DOWN, 0);
    }
}

}  // namespace

std::optional<int> RunPopupMenu(HWND owner, ui::Menu& menu, ui::PopupFlags flags,
                                std::optional<int> defaultItem) {
    HMENU popup = ::CreatePopupMenu();
    if (popup == nullptr) {
        return std::nullopt;
    }
    MenuCommands commands(kFirstPopupCommand);
    FillMenu(popup, menu, commands, defaultItem);
    POINT at{};
    std::optional<int> chosen;
    if (::GetMenuItemCount(popup) > 0 && ::GetCursorPos(&at)) {
        // A popup of a window in the background would not close when the
        // user clicks elsewhere: the owner comes to the foreground first, and
        // a message after the menu lets the platform finish with it.
        ::SetForegroundWindow(owner);
        const PopupTyping typing(popup, menu);
        if (ui::HasFlag(flags, ui::PopupFlags::ByKeyboard)) {
            SelectDefaultItemOnceOpen(owner, popup);
        }
        const UINT trackFlags =
            TPM_RETURNCMD | TPM_NONOTIFY | (static_cast<UINT>(flags) & kPopupFlags);
        const auto id =
            static_cast<UINT>(::TrackPopupMenu(popup, trackFlags, at.x, at.y, 0, owner, nullptr));
        ::PostMessageW(owner, WM_NULL, 0, 0);
        if (const auto item = commands.Find(id)) {
            chosen = item->second;
        }
    }
    ::DestroyMenu(popup);
    return chosen;
}

}  // namespace desktop::win32
