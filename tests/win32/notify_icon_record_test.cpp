/*
 * Checks how PlatformIconRecord turns the program's own notify icon record into the first,
 * shortest form of the platform's NOTIFYICONDATAW. Each conversion starts from a record with known
 * fields and made-up window and icon handles, which are only compared and never used. The tests
 * then read back the fields, the widened or shortened tip and the filtered flags. A record of an
 * unexpected size must give no result.
 */
#include "desktop/win32/notify_icon_record.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ui/appearance.h"

namespace {

using desktop::win32::PlatformIconRecord;

// A record as the tray program's CTaskBar fills it: the tip, a character 0,
// then blanks.
ui::NotifyIconData Record(std::string_view tip) {
    ui::NotifyIconData record;
    record.cbSize = ui::kNotifyIconRecordSize;
    // Differs from FakeWindow(), so the test shows that the window comes from the argument and not
    // from this field.
    record.hWnd = 0x12;
    record.uID = 1;
    record.uFlags = ui::kNifMessage | ui::kNifIcon | ui::kNifTip;
    record.uCallbackMessage = ui::kMouseMove;
    record.hIcon = ui::kAppIcon;
    record.szTip.fill(' ');
    // The tip must be shorter than szTip, since its character 0 is written right behind it.
    std::memcpy(record.szTip.data(), tip.data(), tip.size());
    record.szTip[tip.size()] = '\0';
    return record;
}

HWND FakeWindow() {
    // The value needs more than 32 bits, so a handle cut to 32 bits on the way would not compare
    // equal.
    return reinterpret_cast<HWND>(static_cast<INT_PTR>(0x123456789A));
}

HICON FakeIcon() {
    return reinterpret_cast<HICON>(static_cast<INT_PTR>(0x0BADC0DE00));
}

TEST(NotifyIconRecordTest, ConvertsEachFieldIntoTheFirstFormOfThePlatformsRecord) {
    const std::optional<NOTIFYICONDATAW> platform =
        PlatformIconRecord(Record("Clipmaven"), FakeWindow(), FakeIcon());
    ASSERT_TRUE(platform);
    EXPECT_EQ(platform->cbSize, NOTIFYICONDATAW_V1_SIZE);
    EXPECT_EQ(platform->hWnd, FakeWindow());
    EXPECT_EQ(platform->hIcon, FakeIcon());
    EXPECT_EQ(platform->uID, 1u);
    EXPECT_EQ(platform->uFlags, static_cast<UINT>(NIF_MESSAGE | NIF_ICON | NIF_TIP));
    EXPECT_EQ(platform->uCallbackMessage, static_cast<UINT>(WM_MOUSEMOVE));
    EXPECT_EQ(std::wstring(platform->szTip), L"Clipmaven");
}

TEST(NotifyIconRecordTest, TheFirstFormIsLargerThanTheRecordOnA64BitBuild) {
    // 64-bit window and icon handles and a wide tip: a cast would misplace
    // every field after cbSize.
    EXPECT_GT(NOTIFYICONDATAW_V1_SIZE, ui::kNotifyIconRecordSize);
}

TEST(NotifyIconRecordTest, TheTipIsUtf8AndComesOutWide) {
    const std::optional<NOTIFYICONDATAW> platform =
        PlatformIconRecord(Record("Clipmaven \xE2\x9C\x93 Gr\xC3\xBC\xC3\x9F"
                                  "e"),
                           FakeWindow(), FakeIcon());
    ASSERT_TRUE(platform);
    EXPECT_EQ(std::wstring(platform->szTip), L"Clipmaven \u2713 Gr\u00FC\u00DFe");
}

TEST(NotifyIconRecordTest, ATipThatFillsTheFieldIsCutToLeaveRoomForTheCharacter0) {
    ui::NotifyIconData record = Record("");
    // Filling the field leaves no character 0 in it, so the conversion must stop at the field's
    // end by itself. The platform's first form has room for 64 characters, which leaves 63 for the
    // text.
    record.szTip.fill('x');
    const std::optional<NOTIFYICONDATAW> platform =
        PlatformIconRecord(record, FakeWindow(), FakeIcon());
    ASSERT_TRUE(platform);
    EXPECT_EQ(std::wstring(platform->szTip), std::wstring(63, L'x'));
}

TEST(NotifyIconRecordTest, FlagsTheFirstFormDoesNotKnowAreLeftOut) {
    ui::NotifyIconData record = Record("Clipmaven");
    record.uFlags = ui::kNifTip | 0x10 | 0x08;
    const std::optional<NOTIFYICONDATAW> platform =
        PlatformIconRecord(record, FakeWindow(), FakeIcon());
    ASSERT_TRUE(platform);
    // Only the tip flag comes through; the two other bits are masked off.
    EXPECT_EQ(platform->uFlags, static_cast<UINT>(NIF_TIP));
}

TEST(NotifyIconRecordTest, ARecordOfAnotherSizeIsRefused) {
    ui::NotifyIconData record = Record("Clipmaven");
    // The other fields stay valid, so the size alone must cause the empty result.
    record.cbSize = 504;
    EXPECT_FALSE(PlatformIconRecord(record, FakeWindow(), FakeIcon()));
}

}  // namespace
