/*
 * Checks how ui::ApplyIconChange merges a change record into a kept notify icon record. A field is
 * taken over only where the change's flags name it, and a field flagged for the first time is
 * added to the kept flags. One helper builds both records, and a table of cases runs through a
 * parameterised test with the expected result beside each input. A separate test writes a shorter
 * tip over a longer one.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/support/case_names.h"
#include "ui/notify_icon_change.h"

namespace {

ui::NotifyIconData Record(std::uint32_t flags, std::uint32_t message, std::uint32_t icon,
                          const char* tip) {
    ui::NotifyIconData record;
    record.cbSize = ui::kNotifyIconRecordSize;
    record.hWnd = 7;
    record.uID = 1;
    record.uFlags = flags;
    record.uCallbackMessage = message;
    record.hIcon = icon;
    // strncpy fills the space after a short tip with zeros; a tip that is too long is cut so that
    // the last byte is not written.
    std::strncpy(record.szTip.data(), tip, record.szTip.size() - 1);
    return record;
}

constexpr std::uint32_t kAllFields = ui::kNifMessage | ui::kNifIcon | ui::kNifTip;

struct ChangeCase {
    const char* what;
    std::uint32_t keptFlags;
    // The change carries values in its unflagged fields too, so a value copied without its flag
    // shows up as 513, 20 or "Busy".
    std::uint32_t changeFlags;
    // What the kept record holds afterwards.
    std::uint32_t flags;
    std::uint32_t message;
    std::uint32_t icon;
    std::string tip;
};

// The kept record holds message 512, icon 10 and tip "Clipmaven"; the change
// carries message 513, icon 20 and tip "Busy" under its own flags.
const ChangeCase kChangeCases[] = {
    {.what = "icon only",
     .keptFlags = kAllFields,
     .changeFlags = ui::kNifIcon,
     .flags = kAllFields,
     .message = 512,
     .icon = 20,
     .tip = "Clipmaven"},
    {.what = "tip only",
     .keptFlags = kAllFields,
     .changeFlags = ui::kNifTip,
     .flags = kAllFields,
     .message = 512,
     .icon = 10,
     .tip = "Busy"},
    {.what = "message only",
     .keptFlags = kAllFields,
     .changeFlags = ui::kNifMessage,
     .flags = kAllFields,
     .message = 513,
     .icon = 10,
     .tip = "Clipmaven"},
    {.what = "every field",
     .keptFlags = kAllFields,
     .changeFlags = kAllFields,
     .flags = kAllFields,
     .message = 513,
     .icon = 20,
     .tip = "Busy"},
    {.what = "no field",
     .keptFlags = kAllFields,
     .changeFlags = 0,
     .flags = kAllFields,
     .message = 512,
     .icon = 10,
     .tip = "Clipmaven"},
    {.what = "a tip given first by the change",
     .keptFlags = ui::kNifMessage | ui::kNifIcon,
     .changeFlags = ui::kNifTip,
     .flags = kAllFields,
     .message = 512,
     .icon = 10,
     .tip = "Busy"},
    {.what = "flags the change leaves out stay given",
     .keptFlags = ui::kNifMessage | ui::kNifTip,
     .changeFlags = ui::kNifIcon,
     .flags = kAllFields,
     .message = 512,
     .icon = 20,
     .tip = "Clipmaven"},
};

class ApplyIconChangeTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(ApplyIconChangeTest, ChangesOnlyTheFlaggedFields) {
    const ChangeCase& c = GetParam();
    ui::NotifyIconData kept = Record(c.keptFlags, 512, 10, "Clipmaven");
    // For kept flags message and tip and a change flagged icon only, the icon goes from 10 to 20,
    // the message stays 512 and the kept flags end as the three together.
    ui::ApplyIconChange(kept, Record(c.changeFlags, 513, 20, "Busy"));
    EXPECT_EQ(kept.uFlags, c.flags);
    EXPECT_EQ(kept.uCallbackMessage, c.message);
    EXPECT_EQ(kept.hIcon, c.icon);
    EXPECT_EQ(kept.Tip(), c.tip);
    EXPECT_EQ(kept.hWnd, 7u);
    EXPECT_EQ(kept.uID, 1u);
}

INSTANTIATE_TEST_SUITE_P(Changes, ApplyIconChangeTest, ::testing::ValuesIn(kChangeCases),
                         testsupport::NameFromWhat{});

// A shorter tip leaves nothing of the longer one behind.
TEST(ApplyIconChange, AShorterTipReplacesTheWholeTip) {
    ui::NotifyIconData kept = Record(kAllFields, 512, 10, "Clipmaven is copying");
    // Message and icon are 0 but not flagged, so only the tip is written. If just the five letters
    // were copied over the old tip, it would read "Readyaven is copying".
    ui::ApplyIconChange(kept, Record(ui::kNifTip, 0, 0, "Ready"));
    EXPECT_EQ(kept.Tip(), "Ready");
}

}  // namespace
