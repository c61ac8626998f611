#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <fstream>
#include <future>
#include <new>
#include <optional>

#include "desktop/qt/background_read.h"
#include "qt_test_support.h"
#include "tests/support/read_failure.h"

namespace qt_tests {
namespace {

using desktop::qt::NestedLoops;
using desktop::qt::ReadWhileServingEvents;

std::optional<Qt::CursorShape> OverridePointer() {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor ? std::optional(cursor->shape()) : std::nullopt;
}

// The read ends only after an event has run on the event thread, so it
// ends at all only when events are served while it runs.
TEST(BackgroundReadTest, EventsRunWhileTheFileIsReadUnderTheBusyPointer) {
    std::promise<void> eventRan;
    std::future<void> ran = eventRan.get_future();
    std::optional<Qt::CursorShape> pointerMeanwhile;
    QTimer::singleShot(0, [&] {
        pointerMeanwhile = OverridePointer();
        eventRan.set_value();
    });
    NestedLoops loops;
    const ui::FileRead read = ReadWhileServingEvents(
        [&] {
            const bool served = ran.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
            return served ? ui::FileRead(std::string("bytes"))
                          : common::Failure(ui::ReadFailure::NotReadable);
        },
        loops);

    ASSERT_TRUE(read);
    EXPECT_EQ(*read, "bytes");
    EXPECT_EQ(pointerMeanwhile, Qt::BusyCursor);
    EXPECT_EQ(OverridePointer(), std::nullopt);
}

TEST(BackgroundReadTest, ARunOutOfMemoryIsTooLarge) {
    NestedLoops loops;
    const ui::FileRead read =
        ReadWhileServingEvents([]() -> ui::FileRead { throw std::bad_alloc(); }, loops);
    EXPECT_EQ(testsupport::FailureOf(read), ui::ReadFailure::TooLarge);
}

// A large file read while another entry is chosen: the later read counts,
// the earlier one says it was overtaken.
TEST(BackgroundReadTest, AReadThatALaterOneOvertookSaysSo) {
    QTemporaryDir folder;
    const std::string large = folder.filePath("large.txt").toStdString();
    const std::string small = folder.filePath("small.txt").toStdString();
    {
        std::ofstream(large) << std::string(9u << 20, 'x');
        std::ofstream(small) << "small";
    }
    std::optional<ui::FileRead> later;
    QTimer::singleShot(0, [&] { later = TestDesktop().ReadFile(small); });
    const ui::FileRead earlier = TestDesktop().ReadFile(large);

    EXPECT_EQ(testsupport::FailureOf(earlier), ui::ReadFailure::Superseded);
    ASSERT_TRUE(later.has_value() && *later);
    EXPECT_EQ(**later, "small");
    // Read alone, the large file reads whole.
    const ui::FileRead alone = TestDesktop().ReadFile(large);
    ASSERT_TRUE(alone);
    EXPECT_EQ(alone->size(), 9u << 20);
}

}  // namespace
}  // namespace qt_tests
