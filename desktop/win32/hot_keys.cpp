#include "desktop/win32/hot_keys.h"

#include "ui/shortcut_keys.h"

namespace desktop::win32 {

namespace {

constexpr wchar_t kClassName[] = L"ClipmavenHotKeys";
constexpr DWORD kAlreadyRegistered = 1409;  // ERROR_HOTKEY_ALREADY_REGISTERED
#ifndef MOD_NOREPEAT
constexpr UINT MOD_NOREPEAT = 0x4000;
#endif

int IdOf(ui::ShortcutAction action) {
    return action == ui::ShortcutAction::OpenEntryMenu ? 1 : 2;
}

UINT ModifiersOf(std::uint8_t modifiers) {
    UINT flags = MOD_NOREPEAT;
    if (modifiers & ui::kCtrl)
        flags |= MOD_CONTROL;
    if (modifiers & ui::kAlt)
        flags |= MOD_ALT;
    if (modifiers & ui::kShift)
        flags |= MOD_SHIFT;
    if (modifiers & ui::kSuper)
        flags |= MOD_WIN;
    return flags;
}

}  // namespace

void HotKeys::RegisterClassOnce(HINSTANCE instance) {
    static const bool registered = [instance] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = &HotKeys::WindowProc;
        windowClass.hInstance = instance;
        windowClass.lpszClassName = kClassName;
        return ::RegisterClassExW(&windowClass) != 0;
    }();
    (void)registered;
}

HotKeys::HotKeys() {
    const HINSTANCE instance = ::GetModuleHandleW(nullptr);
    RegisterClassOnce(instance);
    window_ = ::CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance,
                                nullptr);
    if (window_ != nullptr) {
        ::SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
}

HotKeys::~HotKeys() {
    if (window_ != nullptr) {
        for (const auto& [action, held] : registered_) {
            ::UnregisterHotKey(window_, IdOf(action));
        }
        ::DestroyWindow(window_);
    }
}

ui::ShortcutGrab HotKeys::Register(ui::ShortcutAction action, const ui::Shortcut& shortcut) {
    Unregister(action);
    const ui::ShortcutKey* key = ui::FindShortcutKey(shortcut.key);
    if (window_ == nullptr || key == nullptr) {
        return ui::ShortcutGrab::NotPossible;
    }
    if (!::RegisterHotKey(window_, IdOf(action), ModifiersOf(shortcut.modifiers),
                          key->virtualKey)) {
        return ::GetLastError() == kAlreadyRegistered ? ui::ShortcutGrab::UsedByAnotherProgram
                                                      : ui::ShortcutGrab::NotPossible;
    }
    registered_[action] = true;
    return ui::ShortcutGrab::Taken;
}

void HotKeys::Unregister(ui::ShortcutAction action) {
    if (registered_.erase(action) != 0) {
        ::UnregisterHotKey(window_, IdOf(action));
    }
}

LRESULT CALLBACK HotKeys::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<HotKeys*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_HOTKEY && self != nullptr && self->pressed_) {
        self->pressed_(wParam == 1 ? ui::ShortcutAction::OpenEntryMenu
                                   : ui::ShortcutAction::CopyHighlighted);
        return 0;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace desktop::win32
