#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <new>
#include <string>

#include "desktop/win32/background_read.h"
#include "tests/support/read_failure.h"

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
            return answered ? ui::FileRead(std::string("bytes"))
                            : common::Failure(ui::ReadFailure::NotReadable);
        },
        loops);

    ASSERT_TRUE(read);
    EXPECT_EQ(*read, "bytes");
}

TEST(BackgroundReadTest, ARunOutOfMemoryIsTooLarge) {
    MessageLoops loops;
    const ui::FileRead read =
        ReadWhileServingMessages([]() -> ui::FileRead { throw std::bad_alloc(); }, loops);
    EXPECT_EQ(testsupport::FailureOf(read), ui::ReadFailure::TooLarge);
}

}  // namespace
