/*
 * Wraps one popup window of no size and turns three of its messages into calls of handlers that
 * the owner sets. The constructor hands `this` to the window's creation; the procedure stores it
 * with the window at WM_NCCREATE and looks it up for later messages. A value given to Post returns
 * through the same procedure, so its handler runs from the message loop.
 */
#include "desktop/win32/app_window.h"

namespace desktop::win32 {

namespace {

constexpr UINT kPostedJob = WM_APP + 1;

void RegisterClassOnce(WNDPROC procedure) {
    static const ATOM atom = [procedure] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.lpszClassName = AppWindow::kClassName;
        return ::RegisterClassExW(&windowClass);
    }();
    (void)atom;
}

}  // namespace

AppWindow::AppWindow() {
    RegisterClassOnce(&AppWindow::Procedure);
    taskbarCreatedMessage_ = ::RegisterWindowMessageW(L"TaskbarCreated");
    window_ = ::CreateWindowExW(0, kClassName, L"Clipmaven", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                ::GetModuleHandleW(nullptr), this);
}

AppWindow::~AppWindow() {
    // The stored pointer is cleared first, so that messages sent by DestroyWindow go to the
    // default procedure and not to an object being destroyed.
    if (window_ != nullptr) {
        ::SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        ::DestroyWindow(window_);
    }
}

void AppWindow::Post(WPARAM value) const {
    ::PostMessageW(window_, kPostedJob, value, 0);
}

LRESULT CALLBACK AppWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        ::SetWindowLongPtrW(window, GWLP_USERDATA,
                            reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    // Null for messages that come before WM_NCCREATE, such as WM_GETMINMAXINFO.
    auto* self = reinterpret_cast<AppWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self != nullptr) {
        // Registration returns zero when it fails; without the second test WM_NULL, which is zero
        // too, would then pass for the broadcast.
        if (message == self->taskbarCreatedMessage_ && message != 0) {
            if (self->taskbarCreated_) {
                self->taskbarCreated_();
            }
            return 0;
        }
        if (message == WM_CLOSE) {
            if (self->closeAsked_) {
                self->closeAsked_();
            }
            // Not passed on, because DefWindowProcW would destroy the window.
            return 0;
        }
        if (message == kPostedJob) {
            if (self->posted_) {
                self->posted_(wParam);
            }
            return 0;
        }
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace desktop::win32
