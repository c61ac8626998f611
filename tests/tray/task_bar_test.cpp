/*
 * Checks the records that tray::CTaskBar sends to the notification area, down to their bytes.
 * RecordBytes builds the expected 88 bytes by hand from fixed offsets, and BytesOf turns a real
 * record into the same form, so a changed field order, padding or tip filler shows up as a
 * difference. The tests then follow a record through adding, changing and removing icons, and look
 * at which window owns it at each step.
 */
#include <array>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/case_names.h"

#include "tests/support/fake_desktop.h"
#include "tray/task_bar.h"
#include "ui/window.h"

namespace {

using Bytes = std::array<unsigned char, 88>;

// Copying with memcpy keeps the machine's byte order and needs no alignment. The offset is not
// checked: it must be at most 84 to stay inside the 88 bytes.
void PutField(Bytes& bytes, std::size_t offset, std::uint32_t value) {
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

// The record's bytes as the notification area reads them.
Bytes RecordBytes(std::uint32_t hWnd, std::uint32_t id, std::uint32_t icon, std::string_view tip) {
    Bytes bytes{};
    PutField(bytes, 0, 88);
    PutField(bytes, 4, hWnd);
    PutField(bytes, 8, id);
    // The flags at 12 and the callback at 16 are the same in each expected record, so they are no
    // parameters.
    PutField(bytes, 12, 7);
    PutField(bytes, 16, 512);
    PutField(bytes, 20, icon);
    // The tip field fills bytes 24 to 87 and is padded with blanks, not zeros. A tip passed in may
    // be at most 64 bytes long and has to bring its own terminator.
    std::memset(bytes.data() + 24, ' ', 64);
    std::memcpy(bytes.data() + 24, tip.data(), tip.size());
    return bytes;
}

// This copies 88 bytes whatever the type's size, so the record must not be smaller than that.
Bytes BytesOf(const ui::NotifyIconData& record) {
    Bytes bytes;
    std::memcpy(bytes.data(), &record, bytes.size());
    return bytes;
}

// Members are built in the order declared, so the desktop and the owner must stand before the task
// bar that is given both.
class TaskBarTest : public ::testing::Test {
protected:
    fake::FakeDesktop desktop;
    ui::Window owner{"Form1"};
    ui::Window other{"Other"};
    tray::CTaskBar taskBar{desktop, owner};
};

// The owner window is known from construction, but the record's window stays 0 until an icon is
// added or hwnd is called.
TEST_F(TaskBarTest, NewObjectHoldsSizeFlagsCallbackAndABlankTip) {
    EXPECT_EQ(BytesOf(taskBar.Record()), RecordBytes(0, 0, 0, ""));
}

TEST_F(TaskBarTest, AddIconSendsTheWholeRecordOwnedByTheOwnerWindow) {
    // Another window is set first to show that AddIcon puts the owner back.
    taskBar.hwnd(other);
    taskBar.AddIcon(1, "Clipmaven", 0x2A);

    ASSERT_EQ(desktop.notifyCalls.size(), 1u);
    EXPECT_EQ(desktop.notifyCalls[0].message, ui::kNimAdd);
    // The length of 10 takes in the terminator after the nine letters. Without it the expected
    // byte 33 would be a blank instead of zero.
    const Bytes expected =
        RecordBytes(owner.Handle(), 1, 0x2A, std::string_view("Clipmaven\0", 10));
    EXPECT_EQ(std::memcmp(&desktop.notifyCalls[0].record, expected.data(), expected.size()), 0);
    EXPECT_EQ(desktop.notifyCalls[0].record.Tip(), "Clipmaven");
}

struct LongTip {
    std::string tip;
    std::string kept;
};

void PrintTo(const LongTip& c, std::ostream* out) {
    *out << "Bytes" + std::to_string(c.tip.size()) + "Kept" + std::to_string(c.kept.size());
}

class TaskBarLongTipTest : public TaskBarTest, public ::testing::WithParamInterface<LongTip> {};

TEST_P(TaskBarLongTipTest, TipThatLeavesNoRoomForTheEndIsCut) {
    taskBar.AddIcon(1, GetParam().tip, 0);

    const ui::NotifyIconData& sent = desktop.notifyCalls.at(0).record;
    EXPECT_EQ(sent.Tip(), GetParam().kept);
    // The terminator stands at kept.size(), so the blanks start one later. With 62 bytes kept,
    // position 63 is checked; with 63 kept, the field is full and the loop does not run.
    for (std::size_t i = GetParam().kept.size() + 1; i < sent.szTip.size(); ++i) {
        EXPECT_EQ(sent.szTip[i], ' ') << "position " << i;
    }
}

// The field has room for 63 bytes and the terminator: 63 fit whole, and 64 lose the last one.
INSTANTIATE_TEST_SUITE_P(
    Tips, TaskBarLongTipTest,
    ::testing::Values(LongTip{std::string(63, 'x'), std::string(63, 'x')},
                      LongTip{std::string(64, 'x'), std::string(63, 'x')},
                      LongTip{std::string(200, 'y'), std::string(63, 'y')},
                      // A two-byte character that would straddle the end goes whole.
                      LongTip{std::string(62, 'a') + "\xC3\xA9", std::string(62, 'a')}),
    [](const auto& caseInfo) {
        // Two cases are 64 bytes long, so the kept length is needed to make the names unique:
        // Bytes64Kept63 and Bytes64Kept62.
        const auto& c = caseInfo.param;
        return "Bytes" + std::to_string(c.tip.size()) + "Kept" + std::to_string(c.kept.size());
    });

class TaskBarRemoveNothingTest : public TaskBarTest, public ::testing::WithParamInterface<int> {};

TEST_P(TaskBarRemoveNothingTest, NoIdToRemoveMakesNoCall) {
    taskBar.RemoveAllIcons(static_cast<std::int16_t>(GetParam()));
    EXPECT_TRUE(desktop.notifyCalls.empty());
}

INSTANTIATE_TEST_SUITE_P(Totals, TaskBarRemoveNothingTest, ::testing::Values(0, -3),
                         [](const auto& caseInfo) {
                             // A test name may not contain a minus sign, so -3 needs a spelled
                             // form.
                             return testsupport::NumberName(caseInfo.param);
                         });

// The argument is the highest id, not a list of known icons: ids 2 and 3 are deleted although only
// 1 was added. Call 0 is the add, so the delete for an id stands at that same index.
TEST_F(TaskBarTest, RemoveAllIconsDeletesEachIdInAscendingOrder) {
    taskBar.AddIcon(1, "Clipmaven", 5);
    taskBar.RemoveAllIcons(3);

    ASSERT_EQ(desktop.notifyCalls.size(), 4u);
    for (std::uint32_t id = 1; id <= 3; ++id) {
        const auto& call = desktop.notifyCalls[id];
        EXPECT_EQ(call.message, ui::kNimDelete);
        EXPECT_EQ(call.record.uID, id);
        EXPECT_EQ(call.record.hWnd, owner.Handle());
    }
}

// Setting the window sends nothing by itself; the next removal uses it, whereas AddIcon would
// replace it with the owner.
TEST_F(TaskBarTest, RemoveAllIconsUsesTheWindowGivenToHwnd) {
    taskBar.hwnd(other);
    EXPECT_TRUE(desktop.notifyCalls.empty());
    taskBar.RemoveAllIcons(1);

    ASSERT_EQ(desktop.notifyCalls.size(), 1u);
    EXPECT_EQ(desktop.notifyCalls[0].record.hWnd, other.Handle());
}

TEST_F(TaskBarTest, ChangeIconKeepsTipAndCallback) {
    taskBar.AddIcon(1, "Clipmaven", 5);
    taskBar.ChangeIcon(1, 9);

    ASSERT_EQ(desktop.notifyCalls.size(), 2u);
    EXPECT_EQ(desktop.notifyCalls[1].message, ui::kNimModify);
    // Comparing all the bytes shows that the new icon, 9 instead of 5, is the one difference from
    // the record that was added.
    const Bytes expected = RecordBytes(owner.Handle(), 1, 9, std::string_view("Clipmaven\0", 10));
    EXPECT_EQ(BytesOf(desktop.notifyCalls[1].record), expected);
}

}  // namespace
