/*
 * Checks how the entry menu is filled from the store. The tests store names and paths, let Start()
 * load them, and compare the items of mnuFile; some then change the store or the menu and call
 * LoadMenuEntries() again to see what a second load does. Entries take the indexes from 1 up,
 * behind a notice item and a hidden placeholder at index 0, and the stored count and the first
 * empty name both limit how many appear.
 */
#include <gtest/gtest.h>

#include "tests/support/case_names.h"
#include "tests/tray/tray_fixture.h"
#include "ui/notify_icon_data.h"

namespace tray_testing {
namespace {

using LoadMenuEntriesTest = TrayTest;

const std::string kNotice = "(No entries \u2014 choose Setup to add some)";

// Stored order wins over alphabetical order, and the ampersand in "&Mail" comes back unchanged in
// the caption.
TEST_F(LoadMenuEntriesTest, EntriesFollowTheHiddenPlaceholderInStoredOrder) {
    StoreEntries({{"Zulu", "/z"}, {"alpha", "/a"}, {"&Mail", "/m"}});
    tray::Form1& form = Start();

    EXPECT_EQ(form.mnuFile.Indexes(), (std::vector<int>{tray::Form1::kNoEntriesItem, 0, 1, 2, 3}));
    EXPECT_EQ(form.mnuFile.VisibleIndexes(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(VisibleEntryCaptions(), (std::vector<std::string>{"Zulu", "alpha", "&Mail"}));
}

// An empty name ends the list and is not skipped: "Three" gets no item, although its own name is
// fine.
TEST_F(LoadMenuEntriesTest, StopsAtTheFirstEmptyName) {
    StoreEntries({{"One", "/1"}, {"", "/2"}, {"Three", "/3"}});
    tray::Form1& form = Start();

    EXPECT_EQ(VisibleEntryCaptions(), std::vector<std::string>{"One"});
    EXPECT_FALSE(form.mnuFile.HasItem(3));
}

// The count says 3, but only sections 1, 2 and 4 have names. Loading ends at the gap, and "Four"
// is not moved up to fill it.
TEST_F(LoadMenuEntriesTest, MissingSectionCutsTheMenuShort) {
    StoreEntries({{"One", "/1"}, {"Two", "/2"}});
    ASSERT_TRUE(store.Save(settings::kCountSection, settings::kNumberKey, "3"));
    ASSERT_TRUE(store.Save(settings::TextSection(4), settings::kNameKey, "Four"));
    Start();

    EXPECT_EQ(VisibleEntryCaptions(), (std::vector<std::string>{"One", "Two"}));
}

class CountNotWholeNumberTest : public TrayTest,
                                public ::testing::WithParamInterface<const char*> {};

TEST_P(CountNotWholeNumberTest, GivesNoEntryItem) {
    StoreEntries({{"One", "/1"}, {"Two", "/2"}, {"Three", "/3"}});
    tray::Form1& form = Start();
    ASSERT_TRUE(store.Save(settings::kCountSection, settings::kNumberKey, GetParam()));
    // The first load made these items from a valid count. They have to go before the reload, or
    // item 1 would exist whatever the bad count led to.
    form.mnuFile.RemoveItem(1);
    form.mnuFile.RemoveItem(2);
    form.mnuFile.RemoveItem(3);
    form.LoadMenuEntries();

    EXPECT_FALSE(form.mnuFile.HasItem(1));
}

// A count with trailing text, a negative one and one as large as 70000 are treated like zero. None
// is cut down to a usable number, such as 3 for "3x".
INSTANTIATE_TEST_SUITE_P(Counts, CountNotWholeNumberTest,
                         ::testing::Values("3x", "", "abc", "-2", "0", "70000"),
                         [](const auto& caseInfo) {
                             return testsupport::SpelledName(caseInfo.param);
                         });

// 2.5 gives two entries. Rounding the half up would give 3 and show "Three" as well.
TEST_F(LoadMenuEntriesTest, CountIsReadAsAWholeRoundedNumber) {
    StoreEntries({{"One", "/1"}, {"Two", "/2"}, {"Three", "/3"}});
    ASSERT_TRUE(store.Save(settings::kCountSection, settings::kNumberKey, "2.5"));
    Start();

    EXPECT_EQ(VisibleEntryCaptions(), (std::vector<std::string>{"One", "Two"}));
}

TEST_F(LoadMenuEntriesTest, ReusesAnExistingElement) {
    StoreEntries({{"One", "/1"}});
    tray::Form1& form = Start();
    form.mnuFile.CreateItem(2, "old caption");
    // Hidden beforehand, so that the visible state checked below can only come from the load.
    form.mnuFileArray(2).SetVisible(false);
    StoreEntries({{"One", "/1"}, {"Two", "/2"}});
    form.LoadMenuEntries();

    EXPECT_EQ(form.mnuFileArray(2).Caption(), "Two");
    EXPECT_TRUE(form.mnuFileArray(2).Visible());
    EXPECT_EQ(VisibleEntryCaptions(), (std::vector<std::string>{"One", "Two"}));
}

TEST_F(LoadMenuEntriesTest, MenuWithoutEntriesShowsADisabledNotice) {
    // With nothing stored, start-up is a first run and ends early unless the configuration program
    // exists, so the file is needed to get as far as a menu.
    desktop.AddFile(kSetupProgram);
    Start();
    Callback(ui::kRightButtonDown);

    ASSERT_EQ(desktop.popups.size(), 1u);
    const auto& popup = desktop.popups[0];
    EXPECT_EQ(popup.menu, "mnuFile");
    ASSERT_EQ(popup.items.size(), 1u);
    EXPECT_EQ(popup.items[0].caption, kNotice);
    EXPECT_FALSE(popup.items[0].enabled);
    EXPECT_EQ(popup.defaultItem, std::nullopt);
}

TEST_F(LoadMenuEntriesTest, NoticeStaysHiddenWhileEntriesExist) {
    StoreEntries({{"One", "/1"}});
    tray::Form1& form = Start();

    EXPECT_FALSE(form.mnuFileArray(tray::Form1::kNoEntriesItem).Visible());
    // Positions count from 0 over the visible items only. The notice and the placeholder come
    // first but are hidden, so position 0 is index 1.
    EXPECT_EQ(form.mnuFile.IndexAtPosition(0), 1);
}

}  // namespace
}  // namespace tray_testing
