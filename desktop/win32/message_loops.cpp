/*
 * Pumps the calling thread's message queue, for modal loops that may be nested and for waits on a
 * kernel object. The loops share `ended_`: the one that takes WM_QUIT sets it and posts the
 * message again, so outer loops stop once control returns to them. EndAll reaches the same state
 * from within the program.
 */
#include "desktop/win32/message_loops.h"

namespace desktop::win32 {

void MessageLoops::Run(const std::function<bool()>& done, HWND dialog) {
    // `done` is tested only between messages. A condition that changes without a message goes
    // unnoticed until one arrives, which is what Wake is for.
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
        // GetMessageW reports an error with -1 and leaves nothing to dispatch. Only this loop
        // ends; `ended_` stays false.
        if (got == -1) {
            return;
        }
        // A handler may have destroyed the dialog while the loop runs, hence the IsWindow test. A
        // message that IsDialogMessageW handled is already dispatched and must not be dispatched
        // again.
        if (dialog != nullptr && ::IsWindow(dialog) && ::IsDialogMessageW(dialog, &message)) {
            continue;
        }
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

DWORD MessageLoops::WaitDispatching(HANDLE object, DWORD timeoutMilliseconds) {
    const ULONGLONG start = ::GetTickCount64();
    while (!ended_) {
        DWORD remaining = INFINITE;
        if (timeoutMilliseconds != INFINITE) {
            const ULONGLONG passed = ::GetTickCount64() - start;
            if (passed >= timeoutMilliseconds) {
                return WAIT_TIMEOUT;
            }
            // The time left is worked out anew after every wake-up, so a stream of messages cannot
            // stretch the limit: with 1000 ms allowed and 300 passed, the next wait gets 700.
            remaining = static_cast<DWORD>(timeoutMilliseconds - passed);
        }
        // MWMO_INPUTAVAILABLE: messages already in the queue wake it too, not
        // only those that arrive from now on.
        const DWORD woken =
            ::MsgWaitForMultipleObjectsEx(1, &object, remaining, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        // With one object, waiting messages are reported as WAIT_OBJECT_0 + 1, which falls through
        // to the queue below.
        if (woken == WAIT_OBJECT_0 || woken == WAIT_TIMEOUT || woken == WAIT_FAILED) {
            return woken;
        }
        MSG message;
        while (!ended_ && ::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                ended_ = true;
                ::PostQuitMessage(static_cast<int>(message.wParam));
                break;
            }
            if (IsUserInput(message.message)) {
                continue;
            }
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }
    return WAIT_FAILED;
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

bool IsUserInput(UINT message) {
    return (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
           (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
           (message >= WM_NCMOUSEMOVE && message <= WM_NCMBUTTONDBLCLK);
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
