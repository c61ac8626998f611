#include "desktop/win32/shortcut_box_view.h"

#include <commctrl.h>

#include "desktop/win32/wide_text.h"
#include "ui/shortcut_keys.h"

namespace desktop::win32 {

namespace {

constexpr UINT_PTR kSubclassId = 1;

bool Down(int virtualKey) {
    return (::GetKeyState(virtualKey) & 0x8000) != 0;
}

std::uint8_t HeldModifiers() {
    std::uint8_t modifiers = 0;
    if (Down(VK_CONTROL))
        modifiers |= ui::kCtrl;
    if (Down(VK_MENU))
        modifiers |= ui::kAlt;
    if (Down(VK_SHIFT))
        modifiers |= ui::kShift;
    if (Down(VK_LWIN) || Down(VK_RWIN))
        modifiers |= ui::kSuper;
    return modifiers;
}

bool IsModifierOrLock(WPARAM key) {
    switch (key) {
        case VK_CONTROL:
        case VK_LCONTROL:
        case VK_RCONTROL:
        case VK_SHIFT:
        case VK_LSHIFT:
        case VK_RSHIFT:
        case VK_MENU:
        case VK_LMENU:
        case VK_RMENU:
        case VK_LWIN:
        case VK_RWIN:
        case VK_CAPITAL:
        case VK_NUMLOCK:
        case VK_SCROLL:
            return true;
        default:
            return false;
    }
}

}  // namespace

ShortcutBoxView::ShortcutBoxView(ui::ShortcutBox& model, ControlHost& host, int id)
    : ControlView(model, host,
                  CreateChild(host, L"EDIT", WS_TABSTOP | ES_AUTOHSCROLL | ES_LEFT | ES_READONLY,
                              WS_EX_CLIENTEDGE, id),
                  id),
      box_(model) {
    ::SetWindowSubclass(Handle(), &ShortcutBoxView::BoxProc, kSubclassId,
                        reinterpret_cast<DWORD_PTR>(this));
}

ShortcutBoxView::~ShortcutBoxView() {
    ::RemoveWindowSubclass(Handle(), &ShortcutBoxView::BoxProc, kSubclassId);
}

void ShortcutBoxView::Command(int code) {
    if (code == EN_SETFOCUS) {
        Host().ControlFocused(*this);
    }
}

bool ShortcutBoxView::KeyDown(WPARAM virtualKey) {
    const ui::ShortcutKey* key = ui::KeyForVirtualKey(static_cast<std::uint16_t>(virtualKey));
    const ui::Shortcut pressed{HeldModifiers(), key ? std::string(key->name) : std::string()};
    if (key != nullptr && ui::ShortcutBox::LeftToWindow(pressed)) {
        return false;
    }
    if (TakesInput()) {
        box_.UserPresses(pressed);
    }
    return true;
}

LRESULT CALLBACK ShortcutBoxView::BoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                          UINT_PTR, DWORD_PTR self) {
    auto* view = reinterpret_cast<ShortcutBoxView*>(self);
    switch (message) {
        case WM_GETDLGCODE:
            // Every key but those the dialog keeps: Tab, Return and Esc alone.
            if (lParam != 0) {
                const auto* msg = reinterpret_cast<const MSG*>(lParam);
                if ((msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) &&
                    !IsModifierOrLock(msg->wParam)) {
                    const ui::ShortcutKey* key =
                        ui::KeyForVirtualKey(static_cast<std::uint16_t>(msg->wParam));
                    if (key != nullptr &&
                        ui::ShortcutBox::LeftToWindow({HeldModifiers(), std::string(key->name)})) {
                        break;
                    }
                }
            }
            return DLGC_WANTALLKEYS | DLGC_WANTCHARS;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            if (IsModifierOrLock(wParam) || (lParam & (1 << 30)) != 0) {
                return 0;  // a modifier alone, or a key held down
            }
            if (view->KeyDown(wParam)) {
                return 0;
            }
            break;
        case WM_CHAR:
        case WM_SYSCHAR:
            return 0;
        default:
            break;
    }
    return ::DefSubclassProc(window, message, wParam, lParam);
}

void ShortcutBoxView::SyncContent() {
    ::SetWindowTextW(Handle(), Widen(box_.Caption()).c_str());
}

}  // namespace desktop::win32
