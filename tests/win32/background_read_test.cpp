#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <new>

#include "desktop/win32/background_read.h"

namespace {

using desktop::win32::MessageLoops;
using desktop::win32::ReadWhileServingMessages;

std::promise<void>* timerRan = nullptr;

void CALLBACK OnTimer(HWND, UINT, UINT_PTR id, DWORD) {
    ::KillTimer(nullptr, id);
    if (timerRan != nullptr) {
        timerRan->set_value();
        timerRan = nullptr;
    }
}

// The read ends only after a timer message has been dispatched on the loop's
// thread, so it ends at all only when messages are served while it runs.
TEST(BackgroundReadTest, MessagesAreServedWhileTheFileIsRead) {
    std::promise<void> ran;
    std::future<void> served = ran.get_future();
    timerRan = &ran;
    ASSERT_NE(::SetTimer(nullptr, 0, 1, OnTimer), 0u);
    MessageLoops loops;
    const ui::FileRead read = ReadWhileServingMessages(
        [&] {
            const bool answered =
                served.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
            return ui::FileRead{answered ? ui::ReadStatus::Ok : ui::ReadStatus::NotReadable,
                                "bytes"};
        },
        loops);

    EXPECT_EQ(read.status, ui::ReadStatus::Ok);
    EXPECT_EQ(read.bytes, "bytes");
}

TEST(BackgroundReadTest, ARunOutOfMemoryIsTooLarge) {
    MessageLoops loops;
    const ui::FileRead read =
        ReadWhileServingMessages([]() -> ui::FileRead { throw std::bad_alloc(); }, loops);
    EXPECT_EQ(read.status, ui::ReadStatus::TooLarge);
}

}  // namespace
