/*
 * Runs the read on a second thread while the calling thread pumps messages, until an atomic flag
 * and a wake-up message tell it to collect the result.
 */
#include "desktop/win32/background_read.h"

#include <atomic>
#include <future>

#include "ui/read_within_memory.h"

namespace desktop::win32 {

namespace {

// The arrow with the hourglass: the program still answers.
class BusyPointer {
public:
    BusyPointer() : before_(::SetCursor(::LoadCursorW(nullptr, IDC_APPSTARTING))) {}
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
    ~BusyPointer() { ::SetCursor(before_); }

private:
    HCURSOR before_;
};

}  // namespace

ui::FileRead ReadWhileServingMessages(std::function<ui::FileRead()> read, MessageLoops& loops) {
    const BusyPointer busy;
    const DWORD loopThread = ::GetCurrentThreadId();
    std::atomic<bool> done{false};
    std::future<ui::FileRead> result = std::async(std::launch::async, [&] {
        ui::FileRead outcome = ui::ReadWithinMemory(read);
        // Set before the message is posted: a loop woken earlier would find it false and go on
        // waiting.
        done = true;
        // Wakes the loop to look at `done`.
        ::PostThreadMessageW(loopThread, WM_NULL, 0, 0);
        return outcome;
    });
    loops.Run([&] { return done.load(); });
    // Waits for the worker if the loop stopped early, so that the locals it uses by reference
    // outlive it.
    return result.get();
}

}  // namespace desktop::win32
