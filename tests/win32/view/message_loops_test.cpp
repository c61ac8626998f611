// The wait that keeps dispatching: what other programs and threads send is
// answered meanwhile, the user's input is dropped.
#include "desktop/win32/message_loops.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "desktop/win32/unique_handle.h"

namespace {

using desktop::win32::MessageLoops;
using desktop::win32::UniqueHandle;

// Messages from WM_APP upwards are free for a program's own use, so the system sends neither of
// these two by itself.
constexpr UINT kAsked = WM_APP + 7;
// Sets the window's event.
constexpr UINT kSignal = WM_APP + 8;

// A window that counts the messages it gets.
class CountingWindow {
public:
    // The class stays registered after the first window, so a further registration in the same
    // process fails and the new window uses the existing class.
    CountingWindow() {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = &CountingWindow::Procedure;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"Clipmaven.Test.Counting";
        ::RegisterClassExW(&windowClass);
        // Creation already sends messages to the procedure, before the pointer to this object is
        // stored. The procedure therefore has to accept a null pointer.
        window_ = ::CreateWindowExW(0, windowClass.lpszClassName, L"", WS_POPUP, 0, 0, 10, 10,
                                    nullptr, nullptr, windowClass.hInstance, nullptr);
        ::SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    // The native window holds this object's address, so a copy would share the handle and destroy
    // it twice.
    CountingWindow(const CountingWindow&) = delete;
    CountingWindow& operator=(const CountingWindow&) = delete;
    ~CountingWindow() { ::DestroyWindow(window_); }

    HWND Handle() const { return window_; }
    // Plain integers are enough: a window's procedure runs on the thread that created it, even for
    // messages sent from other threads.
    int asked = 0;
    int keys = 0;
    int clicks = 0;
    // Borrowed from the test, which must set it before a kSignal message is dispatched and keep it
    // open until then.
    HANDLE signalled = nullptr;

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = reinterpret_cast<CountingWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
        if (self != nullptr) {
            // A comparison adds 1 when it holds and 0 otherwise.
            self->asked += message == kAsked;
            self->keys += message == WM_KEYDOWN || message == WM_CHAR;
            self->clicks += message == WM_LBUTTONDOWN;
            if (message == kSignal) {
                ::SetEvent(self->signalled);
            }
        }
        return ::DefWindowProcW(window, message, wParam, lParam);
    }

    HWND window_ = nullptr;
};

UniqueHandle NewEvent() {
    // Manual reset and not signalled at first: once set, the event stays set, however many waits
    // it ends.
    return UniqueHandle(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
}

TEST(WaitDispatchingTest, AnswersWhatIsSentMeanwhileAndEndsWhenTheObjectIsSignalled) {
    CountingWindow window;
    ASSERT_NE(window.Handle(), nullptr);
    const UniqueHandle done = NewEvent();
    std::atomic<bool> answered = false;
    // Another thread sends, as another program's broadcast does, and ends
    // the wait only once it got its answer (or gave up after 5 s).
    std::thread sender([&] {
        DWORD_PTR result = 0;
        // A result other than zero means that the window answered in time. A wait that did not
        // dispatch would let the 5 s run out, so the test would fail and not hang.
        answered =
            ::SendMessageTimeoutW(window.Handle(), kAsked, 0, 0, SMTO_NORMAL, 5000, &result) != 0;
        ::SetEvent(done.Get());
    });
    MessageLoops loops;
    const DWORD result = loops.WaitDispatching(done.Get(), INFINITE);
    // Joined before the checks, so the sender is done with the test's local variables.
    sender.join();
    EXPECT_EQ(result, WAIT_OBJECT_0);
    EXPECT_TRUE(answered);
    EXPECT_EQ(window.asked, 1);
}

TEST(WaitDispatchingTest, DispatchesPostedMessagesAndDropsTheUsersInput) {
    CountingWindow window;
    ASSERT_NE(window.Handle(), nullptr);
    const UniqueHandle done = NewEvent();
    window.signalled = done.Get();
    ::PostMessageW(window.Handle(), WM_KEYDOWN, 'A', 0);
    ::PostMessageW(window.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, 0);
    ::PostMessageW(window.Handle(), kAsked, 0, 0);
    // The wait ends only once the queue has been worked through to here.
    ::PostMessageW(window.Handle(), kSignal, 0, 0);
    MessageLoops loops;
    EXPECT_EQ(loops.WaitDispatching(done.Get(), INFINITE), static_cast<DWORD>(WAIT_OBJECT_0));
    EXPECT_EQ(window.asked, 1);
    // The input was queued ahead of kSignal, so the wait has passed over it by the time it ends.
    EXPECT_EQ(window.keys, 0);
    EXPECT_EQ(window.clicks, 0);
    MSG message;
    // The range from WM_KEYFIRST to WM_MOUSELAST takes in keyboard and mouse messages. Nothing may
    // be left in it, or a later loop would still deliver the dropped input.
    EXPECT_FALSE(::PeekMessageW(&message, window.Handle(), WM_KEYFIRST, WM_MOUSELAST, PM_NOREMOVE));
}

TEST(WaitDispatchingTest, ATimeOutEndsTheWait) {
    // Nobody sets this event, so the time limit alone can end the wait.
    const UniqueHandle never = NewEvent();
    MessageLoops loops;
    EXPECT_EQ(loops.WaitDispatching(never.Get(), 20), static_cast<DWORD>(WAIT_TIMEOUT));
}

TEST(WaitDispatchingTest, EndsAtOnceOnceTheProgramEnded) {
    const UniqueHandle never = NewEvent();
    MessageLoops loops;
    // Ending comes before the wait starts. The wait has no time limit and its event is never set,
    // so it has to notice the end by itself.
    loops.EndAll();
    EXPECT_EQ(loops.WaitDispatching(never.Get(), INFINITE), static_cast<DWORD>(WAIT_FAILED));
    // Removing the message also clears the thread's queue for the tests that run after this one.
    MSG message;
    // The end's WM_QUIT stays for the loops further out.
    EXPECT_TRUE(::PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST(WaitDispatchingTest, AQuitMessageEndsTheWaitAndStaysForTheLoopsOutside) {
    const UniqueHandle never = NewEvent();
    MessageLoops loops;
    ::PostQuitMessage(3);
    EXPECT_EQ(loops.WaitDispatching(never.Get(), INFINITE), static_cast<DWORD>(WAIT_FAILED));
    EXPECT_TRUE(loops.Ended());
    MSG message;
    ASSERT_TRUE(::PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    // The exit code given to PostQuitMessage has to survive the wait, since the outer loop reads
    // it from here.
    EXPECT_EQ(message.wParam, 3u);
}

}  // namespace
