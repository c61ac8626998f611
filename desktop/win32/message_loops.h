#pragma once

#include <functional>

#include "desktop/win32/win32_api.h"

namespace desktop::win32 {

// The message loops of the program: the outermost one and those that run
// inside handlers while a modal window is open. The end of the program ends
// all of them at once.
class MessageLoops {
public:
    MessageLoops() = default;
    MessageLoops(const MessageLoops&) = delete;
    MessageLoops& operator=(const MessageLoops&) = delete;

    // Dispatches messages until `done` holds or the program ends. Keyboard
    // navigation, Enter and Esc of `dialog` (if any) go through the dialog
    // manager. Returns at once once the program ended.
    void Run(const std::function<bool()>& done, HWND dialog = nullptr);
    // Ends every loop; none runs from now on.
    void EndAll();
    bool Ended() const { return ended_; }
    // Makes a waiting loop look at its condition again.
    static void Wake();
    // Waits until `object` is signalled or `timeoutMilliseconds` (INFINITE:
    // no limit) have passed, dispatching the messages sent and posted to the
    // program meanwhile, so that other programs' broadcasts get their answer.
    // The user's keyboard and mouse input is dropped: the caller does not
    // take input during the wait. Returns early, with WAIT_FAILED, once the
    // program ended. WAIT_OBJECT_0, WAIT_TIMEOUT or WAIT_FAILED.
    DWORD WaitDispatching(HANDLE object, DWORD timeoutMilliseconds);

private:
    bool ended_ = false;
};

// Removes the keyboard and mouse messages waiting in the thread's queue,
// among them the tray icon's callbacks: what the user did while the program
// could not answer is dropped, not run later.
void DropQueuedInput();

// Whether `message` is the user's keyboard or mouse input.
bool IsUserInput(UINT message);

}  // namespace desktop::win32
