/*
 * Checks what a mouse event on the tray icon does: which of the two menus opens, with which flags
 * and default item, and where the form's window goes first. A test stores entries and options,
 * calls Start, then sends event codes through the fixture's Callback or straight to MouseMove, and
 * reads the outcome from the lists the fake desktop keeps. Several tests save an option again
 * after Start, because the form reads it anew at each event.
 */
#include <gtest/gtest.h>

#include "tests/support/case_names.h"
#include "tests/tray/tray_fixture.h"
#include "ui/notify_icon_data.h"

namespace tray_testing {
namespace {

// The optional keeps a key that was never stored apart from one stored with an empty value; the
// table runs both.
struct MouseCase {
    const char* what;
    std::optional<std::string> mouse;  // nullopt: not stored
    const char* leftOpens;
    const char* rightOpens;
};

// The cases of the tables here print as their `what` text.
using testsupport::PrintTo;

class MouseOptionTest : public TrayTest, public ::testing::WithParamInterface<MouseCase> {
protected:
    void SetUp() override {
        StoreEntriesWithFiles({"Alpha"});
        if (GetParam().mouse) {
            // A fatal failure here leaves SetUp before Start, and GoogleTest then skips the test
            // body, so no test runs against a form that was never created.
            ASSERT_TRUE(
                store.Save(settings::kOptionsSection, settings::kMouseKey, *GetParam().mouse));
        }
        Start();
    }
};

TEST_P(MouseOptionTest, LeftButtonOpens) {
    Callback(ui::kLeftButtonDown);
    ASSERT_EQ(desktop.popups.size(), 1u);
    EXPECT_EQ(desktop.popups[0].menu, GetParam().leftOpens);
}

TEST_P(MouseOptionTest, RightButtonOpens) {
    Callback(ui::kRightButtonDown);
    ASSERT_EQ(desktop.popups.size(), 1u);
    EXPECT_EQ(desktop.popups[0].menu, GetParam().rightOpens);
}

// Only the exact value "1" puts the entry menu, mnuFile, on the left button. Another number, text,
// an empty value or a missing key all give the stored default: mnuLeft on the left, mnuFile on the
// right.
INSTANTIATE_TEST_SUITE_P(
    Options, MouseOptionTest,
    ::testing::Values(
        MouseCase{.what = "one", .mouse = "1", .leftOpens = "mnuFile", .rightOpens = "mnuLeft"},
        MouseCase{.what = "zero", .mouse = "0", .leftOpens = "mnuLeft", .rightOpens = "mnuFile"},
        MouseCase{.what = "two", .mouse = "2", .leftOpens = "mnuLeft", .rightOpens = "mnuFile"},
        MouseCase{.what = "abc", .mouse = "abc", .leftOpens = "mnuLeft", .rightOpens = "mnuFile"},
        MouseCase{.what = "empty", .mouse = "", .leftOpens = "mnuLeft", .rightOpens = "mnuFile"},
        MouseCase{.what = "missing",
                  .mouse = std::nullopt,
                  .leftOpens = "mnuLeft",
                  .rightOpens = "mnuFile"}),
    testsupport::NameFromWhat{});

using TrayClicksTest = TrayTest;

// The same press opens mnuLeft while no option is stored and mnuFile once "1" is saved, with no
// restart and no folder report in between.
TEST_F(TrayClicksTest, MouseOptionIsReadAtEveryCallback) {
    StoreEntriesWithFiles({"Alpha"});
    Start();
    Callback(ui::kLeftButtonDown);
    ASSERT_TRUE(store.Save(settings::kOptionsSection, settings::kMouseKey, "1"));
    Callback(ui::kLeftButtonDown);

    ASSERT_EQ(desktop.popups.size(), 2u);
    EXPECT_EQ(desktop.popups[0].menu, "mnuLeft");
    EXPECT_EQ(desktop.popups[1].menu, "mnuFile");
}

class OtherEventTest : public TrayTest, public ::testing::WithParamInterface<int> {};

TEST_P(OtherEventTest, OpensNothingAndPreparesNothing) {
    StoreEntriesWithFiles({"Alpha"});
    tray::Form1& form = Start();
    // Both button assignments are tried, so an event that is ignored under one setting cannot slip
    // through under the other.
    for (const char* mouse : {"0", "1"}) {
        ASSERT_TRUE(store.Save(settings::kOptionsSection, settings::kMouseKey, mouse));
        Callback(GetParam());
    }

    // Besides opening no menu, an ignored event must skip the whole preparation: no foreground
    // call, no pause and no move from the start position, 4710. Mouse moves arrive constantly, so
    // preparing for them would keep stealing the focus.
    EXPECT_TRUE(desktop.popups.empty());
    EXPECT_TRUE(desktop.foregroundWindows.empty());
    EXPECT_TRUE(desktop.sleeps.empty());
    EXPECT_EQ(form.Left(), 4710);
}

INSTANTIATE_TEST_SUITE_P(Events, OtherEventTest,
                         ::testing::Values(0, ui::kMouseMove, ui::kLeftButtonUp,
                                           ui::kLeftButtonDoubleClick, ui::kRightButtonUp,
                                           ui::kRightButtonDoubleClick, ui::kMiddleButtonDown),
                         [](const auto& caseInfo) {
                             // GoogleTest needs unique names of letters and digits, so the numeric
                             // event code is appended to a word.
                             return "Message" + std::to_string(caseInfo.param);
                         });

TEST_F(TrayClicksTest, PreparationBringsTheWindowToThePointer) {
    StoreEntriesWithFiles({"Alpha"});
    // The two scales differ so that mixed-up axes show: pixel (100, 40) becomes 100 * 12 = 1200
    // and 40 * 20 = 800 twips. Width and height, 1680 and 750, stay as they are.
    desktop.screen.twipsPerPixelX = 12;
    desktop.screen.twipsPerPixelY = 20;
    desktop.cursor = ui::Point{100, 40};
    tray::Form1& form = Start();
    for (int event : {ui::kLeftButtonDown, ui::kRightButtonDown}) {
        Callback(event);
    }

    EXPECT_EQ(desktop.foregroundWindows,
              (std::vector<ui::WindowHandle>{form.Handle(), form.Handle()}));
    EXPECT_EQ(desktop.sleeps, (std::vector<int>{100, 100}));
    EXPECT_EQ(form.Place(), (ui::Geometry{1200, 800, 1680, 750}));
    ASSERT_EQ(desktop.popups.size(), 2u);
    // The popup position stays in pixels, unlike the window's place, which is in twips.
    EXPECT_EQ(desktop.popups[1].at, (ui::Point{100, 40}));
}

// Without a pointer position there is nothing to move to, so the form keeps its starting Left and
// Top, yet the press is not lost.
TEST_F(TrayClicksTest, UnknownPointerLeavesTheWindowWhereItIsButStillOpens) {
    StoreEntriesWithFiles({"Alpha"});
    desktop.cursor.reset();
    tray::Form1& form = Start();
    Callback(ui::kRightButtonDown);

    EXPECT_EQ(form.Left(), 4710);
    EXPECT_EQ(form.Top(), 2505);
    EXPECT_EQ(desktop.popups.size(), 1u);
}

TEST_F(TrayClicksTest, EventCodeIsThePositionInPixelsRounded) {
    StoreEntriesWithFiles({"Alpha"});
    desktop.screen.twipsPerPixelX = 12;
    Start();
    // With 12 twips to a pixel, 5 extra twips round down to the right-button press, while 7 round
    // up to the next code, which opens nothing. Cutting off the fraction instead would open two
    // menus.
    startedForm->MouseMove(0, 0, ui::kRightButtonDown * 12 + 5, 0);
    startedForm->MouseMove(0, 0, ui::kRightButtonDown * 12 + 7, 0);

    ASSERT_EQ(desktop.popups.size(), 1u);
    EXPECT_EQ(desktop.popups[0].menu, "mnuFile");
}

TEST_F(TrayClicksTest, CommandMenuHasSetupAsDefaultAndLeftEdgeFlags) {
    StoreEntriesWithFiles({"Alpha"});
    Start();
    Callback(ui::kLeftButtonDown);

    ASSERT_EQ(desktop.popups.size(), 1u);
    const auto& popup = desktop.popups[0];
    // In Win32 popup flags, left alignment is the absence of an alignment flag, so RightButton
    // alone puts the menu's left edge at the pointer.
    EXPECT_EQ(popup.flags, ui::PopupFlags::RightButton);
    EXPECT_EQ(popup.defaultItem, 0);
    ASSERT_EQ(popup.items.size(), 3u);
    EXPECT_EQ(popup.items[0].caption, "&Setup");
    EXPECT_EQ(popup.items[1].caption, "-");
    EXPECT_EQ(popup.items[2].caption, "E&xit");
}

TEST_F(TrayClicksTest, EntryMenuIsCentredOnThePointer) {
    StoreEntriesWithFiles({"Alpha", "Beta"});
    Start();
    Callback(ui::kRightButtonDown);

    ASSERT_EQ(desktop.popups.size(), 1u);
    EXPECT_EQ(desktop.popups[0].flags, ui::PopupFlags::RightButton | ui::PopupFlags::CenterAlign);
    ASSERT_EQ(desktop.popups[0].items.size(), 2u);
    // Entry items are numbered from 1, so the first visible item has index 1 although its position
    // is 0.
    EXPECT_EQ(desktop.popups[0].items[0].index, 1);
    EXPECT_EQ(desktop.popups[0].items[1].index, 2);
}

struct HighlightCase {
    const char* what;
    std::optional<std::string> highlight;  // nullopt: not stored
    std::optional<int> defaultItem;
};

class HighlightTest : public TrayTest, public ::testing::WithParamInterface<HighlightCase> {};

TEST_P(HighlightTest, GivesTheEntryMenusDefaultItem) {
    StoreEntriesWithFiles({"Alpha", "Beta", "Gamma"});
    if (GetParam().highlight) {
        ASSERT_TRUE(
            store.Save(settings::kHighlightSection, settings::kNumberKey, *GetParam().highlight));
    }
    Start();
    Callback(ui::kRightButtonDown);

    ASSERT_EQ(desktop.popups.size(), 1u);
    EXPECT_EQ(desktop.popups[0].menu, "mnuFile");
    EXPECT_EQ(desktop.popups[0].defaultItem, GetParam().defaultItem);
}

// The stored number counts entries from 0 and the items count from 1, so "2" marks item 3, and
// "1.5" rounds to 2 and marks it too. Text and numbers outside 16 bits read as 0 and mark item 1,
// but an empty value counts as missing. "3" would mean item 4 of three and "-1" item 0, which is
// no entry, so neither gives a default.
INSTANTIATE_TEST_SUITE_P(
    Highlights, HighlightTest,
    ::testing::Values(HighlightCase{"missing", std::nullopt, std::nullopt},
                      HighlightCase{"empty", "", std::nullopt}, HighlightCase{"zero", "0", 1},
                      HighlightCase{"two", "2", 3}, HighlightCase{"not_a_number", "x", 1},
                      HighlightCase{"rounded", "1.5", 3},
                      HighlightCase{"beyond_the_last", "3", std::nullopt},
                      HighlightCase{"far_beyond", "100", std::nullopt},
                      HighlightCase{"out_of_16_bits", "40000", 1},
                      HighlightCase{"negative", "-1", std::nullopt},
                      HighlightCase{"below_the_placeholder", "-2", std::nullopt}),
    testsupport::NameFromWhat{});

class HighlightOfAnEmptyMenu : public TrayTest,
                               public ::testing::WithParamInterface<const char*> {};

// A count with trailing text lists no entry: the menu holds only its notice,
// which no highlight makes the default item.
TEST_P(HighlightOfAnEmptyMenu, GivesNoDefaultItem) {
    StoreEntriesWithFiles({"Alpha", "Beta", "Gamma"});
    ASSERT_TRUE(store.Save(settings::kCountSection, settings::kNumberKey, "3x"));
    ASSERT_TRUE(store.Save(settings::kHighlightSection, settings::kNumberKey, GetParam()));
    Start();
    Callback(ui::kRightButtonDown);

    ASSERT_EQ(desktop.popups.size(), 1u);
    EXPECT_EQ(desktop.popups[0].defaultItem, std::nullopt);
}

// "-1" leads to index 0 and "0" to index 1, the nearest misses around the notice; "-32768" is the
// lowest 16-bit value.
INSTANTIATE_TEST_SUITE_P(Highlights, HighlightOfAnEmptyMenu,
                         ::testing::Values("-2", "-1", "0", "1", "-32768"),
                         [](const auto& caseInfo) {
                             // A minus sign is not allowed in a test name, so the value has to be
                             // spelled out.
                             return testsupport::SpelledName(caseInfo.param);
                         });

TEST_F(TrayClicksTest, HighlightIsReadAtEveryOpening) {
    StoreEntriesWithFiles({"Alpha", "Beta"});
    Start();
    Callback(ui::kRightButtonDown);
    // Saved between two presses, "1" makes item 2 the default at the second opening only.
    ASSERT_TRUE(store.Save(settings::kHighlightSection, settings::kNumberKey, "1"));
    Callback(ui::kRightButtonDown);

    ASSERT_EQ(desktop.popups.size(), 2u);
    EXPECT_EQ(desktop.popups[0].defaultItem, std::nullopt);
    EXPECT_EQ(desktop.popups[1].defaultItem, 2);
}

}  // namespace
}  // namespace tray_testing
