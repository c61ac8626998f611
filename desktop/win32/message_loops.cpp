#include "desktop/win32/message_loops.h"

namespace desktop::win32 {

void MessageLoops::Run(const std::function<bool()>& done, HWND dialog) {
    while (!ended_ && !done()) {
        MSG message;
        const BOOL got = ::GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            // WM_QUIT from elsewhere (the session ends): every loop ends, and
            // the loops of the platform's own dialogs see it too.
            ended_ = true;
            ::PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        if (got == -1) {
            return;
        }
        if (dialog != nullptr && ::IsWindow(dialog) && ::IsDialogMessageW(dialog, &message)) {
            continue;
        }
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

void MessageLoops::EndAll() {
    if (!ended_) {
        ended_ = true;
        ::PostQuitMessage(0);
    }
}

void MessageLoops::Wake() {
    ::PostThreadMessageW(::GetCurrentThreadId(), WM_NULL, 0, 0);
}

void DropQueuedInput() {
    MSG message;
    while (::PeekMessageW(&message, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
    }
    while (::PeekMessageW(&message, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
    }
    while (::PeekMessageW(&message, nullptr, WM_NCMOUSEMOVE, WM_NCMBUTTONDBLCLK, PM_REMOVE)) {
    }
}

}  // namespace desktop::win32
