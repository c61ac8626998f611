// Saving a new entry: the stored list, the count and the resulting highlight.
#include "tests/config/config_fixture.h"
#include "tests/support/case_names.h"

#include <string>
#include <utility>
#include <vector>

namespace config_testing {
namespace {

// Takes the Add command from a prepared store to the saved result. A test stores entries and
// perhaps a highlight, calls Open so that the main window loads them, adds an entry through the
// editor, and compares the store with the captions and the list. What the window is to start from
// has to be stored before Open. One case table follows the highlight, a number counted from 0 that
// has to move when an entry sorts in at or before it; the other follows the order of entries with
// similar names. The plain tests cover namesakes, damaged counts and a full menu.
struct AddCase {
    const char* title;
    // Names to store before opening, already in sorted order. An empty list means that the test
    // stores no entries at all.
    std::vector<std::string> before;
    std::string highlightBefore;  // empty: none stored
    std::string added;
    // True asks for the new entry to take the highlight, whatever was highlighted before.
    bool checked;
    // Gives the expected order and, through its size, the expected count as well, so a case cannot
    // state a count that disagrees with its names.
    std::vector<std::string> after;
    // Position in `after`, counted from 0 and kept as text; empty means that no highlight is
    // stored. With Alpha, Beta, Delta the text "2" is Delta.
    std::string highlightAfter;
    std::string highlightLine;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// AddCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const AddCase& c, std::ostream* out) {
    *out << c.title;
}

// Used by TEST_P and TEST_F alike. The TEST_F tests have no parameter, so they must not call
// GetParam.
class AddHighlight : public ConfigTest, public ::testing::WithParamInterface<AddCase> {};

TEST_P(AddHighlight, StoresSortedEntriesAndMovesTheHighlight) {
    const AddCase& c = GetParam();
    // Skipping the call for an empty list gives a store in which the test has written no count,
    // which is not the same start as a stored count of zero.
    if (!c.before.empty()) {
        StoreNames(c.before);
    }
    if (!c.highlightBefore.empty()) {
        StoreHighlight(c.highlightBefore);
    }
    Open();

    AddEntry(c.added, c.checked);

    EXPECT_EQ(StoredNames(), c.after);
    // The count is stored as decimal text, hence the comparison with a string.
    EXPECT_EQ(store.Read(settings::kCountSection, settings::kNumberKey),
              std::to_string(c.after.size()));
    EXPECT_EQ(StoredHighlight(), c.highlightAfter);
    EXPECT_EQ(main->Label2.Caption(), "Menu Count: " + std::to_string(c.after.size()));
    EXPECT_EQ(main->Label3.Caption(), c.highlightLine);
    // The list on screen is compared with the same expectation as the store, so an entry inserted
    // at the wrong row shows up even when the store is right.
    EXPECT_EQ(ListedNames(), c.after);
    ExpectListMatchesStore();
}

// With p the sorted position of the new entry and h the old highlight, an unchecked entry gives h
// + 1 when p <= h and leaves h alone otherwise. Charlie enters Beta, Delta at 1 with h = 1, so
// Delta stays highlighted at 2; Gamma enters at 2 with h = 0, so 0 stays. A checked entry gives p
// itself. No highlight stays none unless the entry is checked. A highlight past the end counts as
// the last entry: 7 among three entries means Gamma at 2, and Alpha entering at 0 moves it to 3.
INSTANTIATE_TEST_SUITE_P(ResultingHighlight, AddHighlight,
                         ::testing::Values(AddCase{.title = "BeforeTheHighlightMovesItDown",
                                                   .before = {"Beta", "Delta"},
                                                   .highlightBefore = "1",
                                                   .added = "Alpha",
                                                   .checked = false,
                                                   .after = {"Alpha", "Beta", "Delta"},
                                                   .highlightAfter = "2",
                                                   .highlightLine = "Highlight: Delta"},
                                           AddCase{.title = "AfterTheHighlightKeepsIt",
                                                   .before = {"Beta", "Delta"},
                                                   .highlightBefore = "0",
                                                   .added = "Gamma",
                                                   .checked = false,
                                                   .after = {"Beta", "Delta", "Gamma"},
                                                   .highlightAfter = "0",
                                                   .highlightLine = "Highlight: Beta"},
                                           AddCase{.title = "AtTheHighlightMovesItDown",
                                                   .before = {"Beta", "Delta"},
                                                   .highlightBefore = "1",
                                                   .added = "Charlie",
                                                   .checked = false,
                                                   .after = {"Beta", "Charlie", "Delta"},
                                                   .highlightAfter = "2",
                                                   .highlightLine = "Highlight: Delta"},
                                           AddCase{.title = "CheckedTakesTheHighlight",
                                                   .before = {"Beta", "Delta"},
                                                   .highlightBefore = "0",
                                                   .added = "Charlie",
                                                   .checked = true,
                                                   .after = {"Beta", "Charlie", "Delta"},
                                                   .highlightAfter = "1",
                                                   .highlightLine = "Highlight: Charlie"},
                                           AddCase{.title = "CheckedWithoutHighlightTakesIt",
                                                   .before = {"Beta", "Delta"},
                                                   .highlightBefore = "",
                                                   .added = "Alpha",
                                                   .checked = true,
                                                   .after = {"Alpha", "Beta", "Delta"},
                                                   .highlightAfter = "0",
                                                   .highlightLine = "Highlight: Alpha"},
                                           AddCase{.title = "NoHighlightStaysNone",
                                                   .before = {"Beta", "Delta"},
                                                   .highlightBefore = "",
                                                   .added = "Alpha",
                                                   .checked = false,
                                                   .after = {"Alpha", "Beta", "Delta"},
                                                   .highlightAfter = "",
                                                   .highlightLine = "Highlight: None"},
                                           AddCase{.title = "EmptyStoreGivesTheFirstEntry",
                                                   .before = {},
                                                   .highlightBefore = "",
                                                   .added = "Alpha",
                                                   .checked = false,
                                                   .after = {"Alpha"},
                                                   .highlightAfter = "",
                                                   .highlightLine = "Highlight: None"},
                                           AddCase{
                                               .title = "HighlightBeyondTheEndComesBackToTheLast",
                                               .before = {"Beta", "Delta", "Gamma"},
                                               .highlightBefore = "7",
                                               .added = "Alpha",
                                               .checked = false,
                                               .after = {"Alpha", "Beta", "Delta", "Gamma"},
                                               .highlightAfter = "3",
                                               .highlightLine = "Highlight: Gamma"}),
                         testsupport::NameFrom<&AddCase::title>{});

TEST_F(AddHighlight, EmptyStoreWritesCountOneAndNoHighlight) {
    Open();
    AddEntry("Alpha", false);
    EXPECT_EQ(store.Read(settings::kCountSection, settings::kNumberKey), "1");
    // AddEntry was given a name only; the entry is expected to carry the path that PathOf makes
    // from that name.
    EXPECT_EQ(StoredEntries(), (std::vector<Entry>{{"Alpha", PathOf("Alpha")}}));
    // The last argument comes back when the key is absent, so this tells a highlight that was
    // never written from one written as an empty string.
    EXPECT_EQ(store.Read(settings::kHighlightSection, settings::kNumberKey, "missing"), "missing");
}

// Entries whose names are alike keep the list's positions and the stored
// numbers in agreement, and every name and path comes back whole.
struct OrderCase {
    // Becomes the name of the test, and GoogleTest requires these names to be unique within one
    // instantiation.
    const char* title;
    // Whole entries rather than names, because two entries may share a name and differ only in
    // their path.
    std::vector<Entry> before;
    Entry added;
    std::vector<Entry> after;
};

void PrintTo(const OrderCase& c, std::ostream* out) {
    *out << c.title;
}

class AddOrder : public ConfigTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(AddOrder, ListAndStoreAgree) {
    const OrderCase& c = GetParam();
    // Needs no check for an empty list, as each case below stores at least one entry.
    StoreEntries(c.before);
    Open();

    // This form of the call gives the path explicitly, which the cases need to decide the order
    // between namesakes. The entry is unchecked, so the highlight plays no part.
    AddEntry(c.added.name, c.added.path, false);

    EXPECT_EQ(StoredEntries(), c.after);
    ExpectListMatchesStore();
}

// The name decides first and the path only breaks a tie: for two entries named Beta, /a/A.txt goes
// before /b/B.txt. Names that differ in letter case are not a tie, so "Beta" precedes "beta"
// although its path /z/2.txt is the later one, and both stay ahead of "Gamma". The blank at the
// end of "Beta " is part of the name and sorts it between "Beta" and "Beta2". The double blank in
// a path and the bars in names have to come back unchanged.
INSTANTIATE_TEST_SUITE_P(
    AlikeNames, AddOrder,
    ::testing::Values(
        OrderCase{.title = "SameNameSortsByPath",
                  .before = {{"Beta", "/b/B.txt"}},
                  .added = {"Beta", "/a/A.txt"},
                  .after = {{"Beta", "/a/A.txt"}, {"Beta", "/b/B.txt"}}},
        OrderCase{.title = "OtherLetterCase",
                  .before = {{"beta", "/a/1.txt"}, {"Gamma", "/g.txt"}},
                  .added = {"Beta", "/z/2.txt"},
                  .after = {{"Beta", "/z/2.txt"}, {"beta", "/a/1.txt"}, {"Gamma", "/g.txt"}}},
        OrderCase{.title = "NameEndingInABlank",
                  .before = {{"Beta", "/b.txt"}, {"Beta2", "/b2.txt"}},
                  .added = {"Beta ", "/b blank.txt"},
                  .after = {{"Beta", "/b.txt"}, {"Beta ", "/b blank.txt"}, {"Beta2", "/b2.txt"}}},
        OrderCase{.title = "PathWithBlanks",
                  .before = {{"Beta", "/b.txt"}},
                  .added = {"Alpha", "/my notes/a b  c.txt"},
                  .after = {{"Alpha", "/my notes/a b  c.txt"}, {"Beta", "/b.txt"}}},
        OrderCase{.title = "NamesWithBars",
                  .before = {{"A|B", "/ab.txt"}},
                  .added = {"|x", "/x.txt"},
                  .after = {{"A|B", "/ab.txt"}, {"|x", "/x.txt"}}}),
    testsupport::NameFrom<&OrderCase::title>{});

// The highlight goes to the entry that was saved, also when another entry
// has the same name.
TEST_F(AddHighlight, CheckedSecondEntryOfTheSameNameGetsTheHighlight) {
    StoreEntries({{"Beta", "/b/B.txt"}});
    Open();
    // The path /a/A.txt sorts the new entry ahead of its namesake, so it lands at 0 and the older
    // Beta moves to 1.
    AddEntry("Beta", "/a/A.txt", true);
    EXPECT_EQ(StoredHighlight(), "0");
    EXPECT_EQ(StoredEntries()[0].path, "/a/A.txt");

    // Now the new entry sorts last of three. A search by name alone would stop at the first Beta
    // and give 0 instead of 2.
    AddEntry("Beta", "/c/C.txt", true);
    EXPECT_EQ(StoredHighlight(), "2");
    EXPECT_EQ(StoredEntries()[2].path, "/c/C.txt");
}

TEST_F(AddHighlight, UncheckedEntryAfterTheHighlightedNamesakeLeavesTheHighlight) {
    StoreEntries({{"Beta", "/b/B.txt"}, {"Delta", "/d.txt"}});
    StoreHighlight("0");
    Open();
    // By its path the new Beta goes to position 1, behind the highlighted one at 0, so the
    // highlight has no reason to move.
    AddEntry("Beta", "/c/C.txt", false);
    EXPECT_EQ(StoredHighlight(), "0");
    EXPECT_EQ(StoredEntries()[0], (Entry{"Beta", "/b/B.txt"}));
}

TEST_F(AddHighlight, LeadingNumberCountIsExtended) {
    StoreNames({"Beta", "Delta"});
    // Written after StoreNames so that this count is the one that stands when the window opens.
    // The digits before the "x" are read as 2, and the addition then writes a plain 3.
    ASSERT_TRUE(store.Save(settings::kCountSection, settings::kNumberKey, "2x"));
    Open();
    AddEntry("Alpha", false);
    EXPECT_EQ(store.Read(settings::kCountSection, settings::kNumberKey), "3");
    EXPECT_EQ(StoredNames(), (std::vector<std::string>{"Alpha", "Beta", "Delta"}));
}

// An entry within the count that has no section reads as empty and is
// written back as such: its keys then exist.
// The opening has dropped the missing entry, so the addition finds none.
TEST_F(AddHighlight, MissingEntryIsGoneBeforeTheAddition) {
    // Counts two entries while only the second gets a section, which leaves a gap at entry 1.
    ASSERT_TRUE(store.Save(settings::kCountSection, settings::kNumberKey, "2"));
    ASSERT_TRUE(store.Save(settings::TextSection(2), settings::kNameKey, "Beta"));
    ASSERT_TRUE(store.Save(settings::TextSection(2), settings::kPathKey, PathOf("Beta")));
    Open();
    AddEntry("Alpha", false);
    EXPECT_EQ(StoredNames(), (std::vector<std::string>{"Alpha", "Beta"}));
    // Had the gap still been counted, Alpha would have made three entries and this section would
    // exist.
    EXPECT_EQ(store.Read(settings::TextSection(3), settings::kNameKey, "missing"), "missing");
    ExpectListMatchesStore();
}

// A count at the largest 16-bit number would make the new entry overwrite
// the last one; the user is told and nothing is written.
TEST_F(AddHighlight, FullMenuRefusesTheEntry) {
    std::vector<std::string> names;
    // Runs from N10000 to N42766, which makes 32767 names. All numbers have five digits, so their
    // text order is their numeric order and the store starts sorted.
    for (int n = 10000; n < 10000 + 32767; ++n) {
        std::string name = "N";  // "N" + a temporary trips GCC 12's -Wrestrict
        name += std::to_string(n);
        names.push_back(std::move(name));
    }
    StoreNames(names);
    Open();
    // Taken after Open, so that only a write by the refused addition can make a difference.
    const std::string before = StoreBytes();
    // Starts as false so that the test also fails when the editor never appears.
    bool stillOpen = false;
    desktop.AddFile("/notes/new.txt");
    // Only queued here; it runs while the press of Command1 below has the editor open, so it has
    // to be set up before that press.
    InNextEditor([&](config::Form2& editor) {
        editor.Text1.UserTypes("New");
        editor.Text2.UserTypes("/notes/new.txt");
        editor.Command1.Press();
        // Read inside the callback, right after the attempt to save. The refusal leaves the editor
        // open with what the user typed.
        stillOpen = editor.Loaded();
    });
    main->Command1.Press();
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(StoreBytes(), before);
    EXPECT_EQ(LastMessage().style, ui::MessageStyle::Exclamation);
    EXPECT_EQ(LastMessage().title, "Clipmaven Setup");
}

}  // namespace
}  // namespace config_testing
