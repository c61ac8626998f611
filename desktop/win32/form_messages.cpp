// The messages of a form's window: commands, keys, focus, the pointer's
// shape, the tray icon's callback, painting and the user's moves.
#include "desktop/win32/form_window.h"
#include "desktop/win32/popup_typing.h"
#include "ui/units.h"

namespace desktop::win32 {

LRESULT CALLBACK FormWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        auto* form = static_cast<FormWindow*>(create->lpCreateParams);
        form->window_ = window;
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto* form = reinterpret_cast<FormWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_NCDESTROY) {
        ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        if (form != nullptr) {
            form->window_ = nullptr;
        }
    }
    if (form == nullptr || form->detached_ || !form->ModelAlive()) {
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
    return form->Handle(message, wParam, lParam);
}

LRESULT FormWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            Command(wParam, lParam);
            return 0;
        case DM_GETDEFID:
            return DefaultButtonId();
        case WM_CLOSE:
            // The window closes when the model unloads it.
            if (TakesInput()) {
                model_.UserCloses();
            }
            return 0;
        case WM_ENDSESSION:
            if (wParam != FALSE) {
                model_.UserCloses();
            }
            return 0;
        case WM_SETCURSOR:
            if (SetCursorShape(wParam, lParam)) {
                return TRUE;
            }
            break;
        case WM_INITMENUPOPUP:
            if (menuBar_ && HIWORD(lParam) == FALSE &&
                menuBar_->Opening(reinterpret_cast<HMENU>(wParam))) {
                return 0;
            }
            break;
        case WM_MENUCHAR:
            if (const std::optional<LRESULT> answer = PopupTyping::AnswerMenuChar(wParam, lParam)) {
                return *answer;
            }
            break;
        case WM_MOUSEMOVE:
            MouseMoved(wParam, lParam);
            return 0;
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
            if (const std::optional<LRESULT> brush = ControlColors(wParam, lParam)) {
                return *brush;
            }
            break;
        case WM_PAINT:
            Paint();
            return 0;
        case WM_WINDOWPOSCHANGED:
            UserMoved();
            break;
        case WM_ACTIVATE:
            if (LOWORD(wParam) != WA_INACTIVE && !::IsIconic(window_)) {
                // Back to the control that had the focus, not to the window.
                if (ViewOf(model_.Focused()) != nullptr) {
                    ApplyModelFocus();
                } else {
                    FocusFirstControl();
                }
                return 0;
            }
            break;
        default:
            break;
    }
    return ::DefWindowProcW(window_, message, wParam, lParam);
}

void FormWindow::Command(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (lParam == 0) {
        // Esc through the dialog manager, or a menu item.
        if (id == IDCANCEL && code == 0) {
            PressIfShown(model_.CancelButton());
        } else if (code == 0 && menuBar_) {
            menuBar_->Command(static_cast<UINT>(id));
        }
        return;
    }
    if (ControlView* view = ViewWithId(id)) {
        view->Command(code);
    }
}

// Enter through the dialog manager presses the model's default button.
LRESULT FormWindow::DefaultButtonId() const {
    ui::Button* button = model_.DefaultButton();
    ControlView* view = ViewOf(button);
    if (view == nullptr || !button->Visible() || !button->Enabled()) {
        return 0;
    }
    return MAKELRESULT(view->Id(), DC_HASDEFID);
}

void FormWindow::PressIfShown(ui::Button* button) {
    ControlView* view = ViewOf(button);
    if (view != nullptr && TakesInput() && button->Visible() && button->Enabled()) {
        button->Press();
    }
}

bool FormWindow::SetCursorShape(WPARAM /*wParam*/, LPARAM lParam) {
    if (model_.Pointer() != ui::MousePointer::Hourglass) {
        return false;
    }
    const int hit = static_cast<short>(LOWORD(lParam));
    if (hit == HTERROR) {
        // A press on the window while a modal window is open: the platform
        // beeps and flashes that window, and the hourglass stays.
        if (HIWORD(lParam) != WM_MOUSEMOVE) {
            ::DefWindowProcW(window_, WM_SETCURSOR, reinterpret_cast<WPARAM>(window_), lParam);
        }
    } else if (hit != HTCLIENT) {
        return false;
    }
    ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
    return true;
}

// The pointer moved over the window, or the tray icon's callback arrived: its
// message is the pointer-moved message, with the mouse message number where a
// move has its x position.
void FormWindow::MouseMoved(WPARAM wParam, LPARAM lParam) {
    if (!TakesInput()) {
        return;
    }
    int button = 0;
    button |= (wParam & MK_LBUTTON) != 0 ? 1 : 0;
    button |= (wParam & MK_RBUTTON) != 0 ? 2 : 0;
    button |= (wParam & MK_MBUTTON) != 0 ? 4 : 0;
    int shift = 0;
    shift |= (wParam & MK_SHIFT) != 0 ? 1 : 0;
    shift |= (wParam & MK_CONTROL) != 0 ? 2 : 0;
    const TwipsPerPixel scale = Scale();
    // Signed, as positions left of or above the window are.
    const auto x = static_cast<short>(LOWORD(lParam));
    const auto y = static_cast<short>(HIWORD(lParam));
    model_.MouseMove(button, shift, x * scale.x, y * scale.y);
}

std::optional<LRESULT> FormWindow::ControlColors(WPARAM wParam, LPARAM lParam) {
    ControlView* view = ViewWithHandle(reinterpret_cast<HWND>(lParam));
    if (view == nullptr) {
        return std::nullopt;
    }
    const std::optional<HBRUSH> brush = view->Colors(reinterpret_cast<HDC>(wParam));
    if (!brush) {
        return std::nullopt;
    }
    return reinterpret_cast<LRESULT>(*brush);
}

// Shapes and pictures are drawn on the window's background, beneath the
// controls, in their order.
void FormWindow::Paint() {
    PAINTSTRUCT paint;
    HDC dc = ::BeginPaint(window_, &paint);
    for (const auto& view : views_) {
        if (view->Handle() == nullptr) {
            view->Paint(dc);
        }
    }
    ::EndPaint(window_, &paint);
}

void FormWindow::UserMoved() {
    if (placing_ || building_ || !TakesInput() || !::IsWindowVisible(window_) ||
        ::IsIconic(window_) || ::IsZoomed(window_)) {
        return;
    }
    RECT shown{};
    ::GetWindowRect(window_, &shown);
    const TwipsPerPixel scale = Scale();
    if (shown.left != ui::TwipsToPixels(model_.Left(), scale.x) ||
        shown.top != ui::TwipsToPixels(model_.Top(), scale.y)) {
        model_.Move(ui::PixelsToTwips(shown.left, scale.x), ui::PixelsToTwips(shown.top, scale.y));
    }
}

}  // namespace desktop::win32
