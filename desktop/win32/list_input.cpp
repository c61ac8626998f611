/*
 * Hooks a native list box by replacing its window procedure and storing the object as a window
 * property, through which the static Procedure finds it again for each message. Left presses and
 * double clicks go to the original procedure first and are reported afterwards; right and middle
 * presses are reported and never reach the list box. The pressed row ties Handle to
 * SelectionChanged, so that a selection change caused by a press is not reported a second time as
 * a move.
 */
#include "desktop/win32/list_input.h"

namespace desktop::win32 {

namespace {

constexpr wchar_t kInputProperty[] = L"Clipmaven.ListInput";

}  // namespace

ListInput::ListInput(HWND list, Reports reports) : list_(list), reports_(std::move(reports)) {
    ::SetPropW(list_, kInputProperty, this);
    original_ = reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(
        list_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ListInput::Procedure)));
}

// The original procedure comes back before the property goes, so no message can reach Procedure
// without its object.
ListInput::~ListInput() {
    ::SetWindowLongPtrW(list_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original_));
    ::RemovePropW(list_, kInputProperty);
}

LRESULT CALLBACK ListInput::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* input = static_cast<ListInput*>(::GetPropW(window, kInputProperty));
    return input != nullptr ? input->Handle(message, wParam, lParam)
                            : ::DefWindowProcW(window, message, wParam, lParam);
}

std::optional<int> ListInput::RowAt(LPARAM point) const {
    // The low word names the nearest item even for a point outside the list, so the high word has
    // to be checked first.
    const LRESULT hit = ::SendMessageW(list_, LB_ITEMFROMPOINT, 0, point);
    if (HIWORD(hit) != 0) {
        return std::nullopt;  // below the last item
    }
    return static_cast<int>(LOWORD(hit));
}

void ListInput::ReportButton(ui::MouseButton button) const {
    if (reports_.buttonPressed) {
        reports_.buttonPressed(button);
    }
}

LRESULT ListInput::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_LBUTTONDOWN: {
            // The platform may report the new selection while it handles the
            // press: that move is the press's own.
            const std::optional<int> row = RowAt(lParam);
            pressedRow_ = row;
            const LRESULT result = ::CallWindowProcW(original_, list_, message, wParam, lParam);
            ReportButton(ui::MouseButton::Left);
            if (row && reports_.rowPressed) {
                reports_.rowPressed(*row);
            }
            return result;
        }
        case WM_LBUTTONUP: {
            const LRESULT result = ::CallWindowProcW(original_, list_, message, wParam, lParam);
            // Cleared only after the original has handled the release, because a selection change
            // sent during it still belongs to the press.
            pressedRow_.reset();
            return result;
        }
        case WM_LBUTTONDBLCLK: {
            const std::optional<int> row = RowAt(lParam);
            pressedRow_ = row;
            const LRESULT result = ::CallWindowProcW(original_, list_, message, wParam, lParam);
            if (row && reports_.rowDoubleClicked) {
                // What the double click runs may open a modal window, which
                // must get the mouse.
                if (::GetCapture() == list_) {
                    ::ReleaseCapture();
                }
                reports_.rowDoubleClicked(*row);
            }
            return result;
        }
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
            ReportButton(ui::MouseButton::Right);
            return 0;
        case WM_MBUTTONDOWN:
        case WM_MBUTTONDBLCLK:
            ReportButton(ui::MouseButton::Middle);
            return 0;
        default:
            return ::CallWindowProcW(original_, list_, message, wParam, lParam);
    }
}

void ListInput::SelectionChanged() {
    const auto row = static_cast<int>(::SendMessageW(list_, LB_GETCURSEL, 0, 0));
    // No selection gives -1. After a press on row 2 and a drag to row 4, 4 differs from the
    // pressed row and is reported as a move.
    if (row < 0 || row == pressedRow_ || !reports_.rowMoved) {
        return;
    }
    reports_.rowMoved(row);
}

}  // namespace desktop::win32
