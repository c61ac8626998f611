// Removing the current entry.
#include "settings/readings.h"
#include "tests/config/config_fixture.h"
#include "tests/support/case_names.h"
#include "ui/message_box.h"

namespace config_testing {
namespace {

// Drives removals through the main window and compares the store, the list box and the labels with
// expected results. A case gives the state before, the position to remove and the state wanted
// afterwards; the parameterized test fills the store, opens the window, removes one entry and then
// checks. The plain tests cover paths, the question, a refusal, a missing selection and the menu
// route. List positions and the stored highlight count from 0, but the text sections in the store
// count from 1.
struct RemovalCase {
    const char* title;
    std::vector<std::string> before;
    std::string highlightBefore;  // empty: none stored
    int removed;
    std::vector<std::string> after;
    std::string highlightAfter;
    std::string highlightLine;
};

// GoogleTest finds this function through the argument's type and prints the title in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const RemovalCase& c, std::ostream* out) {
    *out << c.title;
}

class Removal : public ConfigTest, public ::testing::WithParamInterface<RemovalCase> {
protected:
    // Call Open first, since this works on the main window. The Yes must be queued before the
    // press, because the question is asked and answered while Press is still running.
    void Remove(int position) {
        main->List1.UserClicks(position);
        desktop.messageAnswers.push_back(ui::MessageAnswer::Yes);
        main->Command2.Press();
    }
};

TEST_P(Removal, MovesLaterEntriesDownAndKeepsTheHighlightOnItsEntry) {
    const RemovalCase& c = GetParam();
    StoreNames(c.before);
    // An empty value writes nothing at all, so the case starts without a stored highlight rather
    // than with an empty one.
    if (!c.highlightBefore.empty()) {
        StoreHighlight(c.highlightBefore);
    }
    Open();

    Remove(c.removed);

    EXPECT_EQ(StoredNames(), c.after);
    EXPECT_EQ(store.Read(settings::kCountSection, settings::kNumberKey),
              std::to_string(c.after.size()));
    // Sections count from 1, so the old entry count is also the number of the last old section.
    // Going from three entries to two must leave no name or path in section 3. The default "gone"
    // comes back for a missing key, while a leftover empty value would read as empty text and fail
    // here.
    const std::string oldLast = settings::TextSection(static_cast<int>(c.before.size()));
    EXPECT_EQ(store.Read(oldLast, settings::kNameKey, "gone"), "gone");
    EXPECT_EQ(store.Read(oldLast, settings::kPathKey, "gone"), "gone");
    EXPECT_EQ(StoredHighlight(), c.highlightAfter);
    EXPECT_EQ(ListedNames(), c.after);
    ExpectListMatchesStore();
    EXPECT_EQ(main->Label2.Caption(), "Menu Count: " + std::to_string(c.after.size()));
    EXPECT_EQ(main->Label3.Caption(), c.highlightLine);
    // No row may stay selected after the removal. In the Only case the list is empty and the loop
    // checks nothing.
    for (int i = 0; i < main->List1.ListCount(); ++i) {
        EXPECT_FALSE(main->List1.Selected(i));
    }
    EXPECT_TRUE(main->Command2.Enabled());
    EXPECT_TRUE(main->Command4.Enabled());
}

const std::vector<std::string> kThree{"Alpha", "Beta", "Gamma"};
const std::vector<std::string> kFour{"Alpha", "Beta", "Delta", "Gamma"};

INSTANTIATE_TEST_SUITE_P(Cases, Removal,
                         ::testing::Values(RemovalCase{.title = "First",
                                                       .before = kThree,
                                                       .highlightBefore = "",
                                                       .removed = 0,
                                                       .after = {"Beta", "Gamma"},
                                                       .highlightAfter = "",
                                                       .highlightLine = "Highlight: None"},
                                           RemovalCase{.title = "Last",
                                                       .before = kThree,
                                                       .highlightBefore = "",
                                                       .removed = 2,
                                                       .after = {"Alpha", "Beta"},
                                                       .highlightAfter = "",
                                                       .highlightLine = "Highlight: None"},
                                           RemovalCase{.title = "Only",
                                                       .before = {"Alpha"},
                                                       .highlightBefore = "",
                                                       .removed = 0,
                                                       .after = {},
                                                       .highlightAfter = "",
                                                       .highlightLine = "Highlight: None"},
                                           RemovalCase{.title = "BeforeTheHighlight",
                                                       .before = kFour,
                                                       .highlightBefore = "2",
                                                       .removed = 0,
                                                       .after = {"Beta", "Delta", "Gamma"},
                                                       .highlightAfter = "1",
                                                       .highlightLine = "Highlight: Delta"},
                                           RemovalCase{.title = "JustBeforeTheHighlight",
                                                       .before = kFour,
                                                       .highlightBefore = "2",
                                                       .removed = 1,
                                                       .after = {"Alpha", "Delta", "Gamma"},
                                                       .highlightAfter = "1",
                                                       .highlightLine = "Highlight: Delta"},
                                           RemovalCase{.title = "TheHighlightedEntry",
                                                       .before = kFour,
                                                       .highlightBefore = "2",
                                                       .removed = 2,
                                                       .after = {"Alpha", "Beta", "Gamma"},
                                                       .highlightAfter = "",
                                                       .highlightLine = "Highlight: None"},
                                           RemovalCase{.title = "AfterTheHighlight",
                                                       .before = kFour,
                                                       .highlightBefore = "2",
                                                       .removed = 3,
                                                       .after = {"Alpha", "Beta", "Delta"},
                                                       .highlightAfter = "2",
                                                       .highlightLine = "Highlight: Delta"},
                                           RemovalCase{.title = "GarbledHighlightCountsAsTheFirst",
                                                       .before = kThree,
                                                       .highlightBefore = "x",
                                                       .removed = 0,
                                                       .after = {"Beta", "Gamma"},
                                                       .highlightAfter = "",
                                                       .highlightLine = "Highlight: None"},
                                           RemovalCase{.title = "GarbledHighlightStaysForOthers",
                                                       .before = kThree,
                                                       .highlightBefore = "x",
                                                       .removed = 1,
                                                       .after = {"Alpha", "Gamma"},
                                                       .highlightAfter = "x",
                                                       .highlightLine = ""}),
                         testsupport::NameFrom<&RemovalCase::title>{});

// Paths have to move down together with their names, and the blank in "/b b.txt" must survive the
// rewrite. This is a plain TEST_F on a parameterized fixture, so GetParam must not be called in
// it.
TEST_F(Removal, MovedEntriesKeepTheirPaths) {
    StoreEntries({{"Alpha", "/a.txt"}, {"Beta", "/b b.txt"}, {"Gamma", "/g.txt"}});
    Open();
    Remove(0);
    EXPECT_EQ(StoredEntries(), (std::vector<Entry>{{"Beta", "/b b.txt"}, {"Gamma", "/g.txt"}}));
}

TEST_F(Removal, AsksWithTheEntrysStoredName) {
    StoreNames(kThree);
    Open();
    main->List1.UserClicks(1);
    main->Command2.Press();
    // ASSERT stops the test when no question was recorded, so the LastMessage checks below have a
    // message to look at.
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(LastMessage().text, "Remove the entry \"Beta\"?");
    EXPECT_EQ(LastMessage().style, ui::MessageStyle::QuestionYesNo);
    EXPECT_EQ(LastMessage().title, "Clipmaven Setup");
}

TEST_F(Removal, AnsweringNoChangesNothing) {
    StoreNames(kThree);
    StoreHighlight("1");
    Open();
    // Taken after Open, so that anything written while opening is not blamed on the refused
    // removal. The highlight sits on the very entry in question, so clearing it too early would
    // show up as well.
    const std::string before = StoreBytes();
    main->List1.UserClicks(1);
    desktop.messageAnswers.push_back(ui::MessageAnswer::No);
    main->Command2.Press();
    EXPECT_EQ(StoreBytes(), before);
    EXPECT_EQ(ListedNames(), kThree);
    EXPECT_EQ(main->List1.ListIndex(), 1);
    EXPECT_TRUE(main->List1.Selected(1));
}

TEST_F(Removal, WithoutASelectedItemNothingIsAsked) {
    StoreNames(kThree);
    Open();
    // Enabling the button by hand rules out its disabled state as the reason why no question
    // appears.
    main->Command2.SetEnabled(true);
    main->Command2.Press();
    main->List1.UserClicks(0);
    main->List1.UserPressesButton(ui::MouseButton::Right);
    // After the right button press the handler must find no selected row, although row 0 was
    // clicked just before. It is called directly here, without going through the menu.
    main->mnuSetupItem_Click(config::Form4::kRemoveItem);
    EXPECT_TRUE(desktop.messages.empty());
    EXPECT_EQ(StoredNames(), kThree);
}

TEST_F(Removal, SetupMenuItemRemovesToo) {
    StoreNames(kThree);
    Open();
    main->List1.UserClicks(2);
    // Queued before Choose for the same reason as in Remove, which is not used here because it
    // presses the button instead of the menu item.
    desktop.messageAnswers.push_back(ui::MessageAnswer::Yes);
    main->mnuSetup.Choose(config::Form4::kRemoveItem);
    EXPECT_EQ(StoredNames(), (std::vector<std::string>{"Alpha", "Beta"}));
}

}  // namespace
}  // namespace config_testing
