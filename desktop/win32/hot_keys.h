#pragma once

#include <functional>
#include <map>

#include "desktop/win32/win32_api.h"
#include "ui/global_shortcuts.h"

namespace desktop::win32 {

// Shortcuts as hot keys of a message-only window of the program's own
// (RegisterHotKey, without auto-repeat).
class HotKeys {
public:
    HotKeys();
    HotKeys(const HotKeys&) = delete;
    HotKeys& operator=(const HotKeys&) = delete;
    ~HotKeys();

    // UsedByAnotherProgram when the system has the combination registered
    // already (ERROR_HOTKEY_ALREADY_REGISTERED).
    ui::ShortcutGrab Register(ui::ShortcutAction action, const ui::Shortcut& shortcut);
    void Unregister(ui::ShortcutAction action);
    void OnPressed(std::function<void(ui::ShortcutAction)> pressed) {
        pressed_ = std::move(pressed);
    }

private:
    static void RegisterClassOnce(HINSTANCE instance);
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND window_ = nullptr;
    std::map<ui::ShortcutAction, bool> registered_;
    std::function<void(ui::ShortcutAction)> pressed_;
};

}  // namespace desktop::win32
