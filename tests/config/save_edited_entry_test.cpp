// Saving an edited entry: the rewritten list and the highlight.
#include "config/highlight_moves.h"
#include "tests/config/config_fixture.h"
#include "tests/support/case_names.h"

namespace config_testing {
namespace {

// Edits one entry through the editor window and checks that the list is sorted again and the
// highlight stays with its entry. An EditCase carries the state before, the edit and the state
// afterwards; one parameterized test runs the cases against the whole window, and plain tests add
// paths, letter case and an unreadable count. The arithmetic behind a moving highlight is also
// tested alone, through PositionAfterMove and a second fixture that needs neither window nor
// store.
struct EditCase {
    const char* title;
    std::vector<std::string> before;
    std::string highlightBefore;  // empty: none stored
    int edited;
    std::string newName;
    // Three states are needed: nothing leaves the box alone, false clears it and true sets it. A
    // plain bool could not tell an untouched box from one the user cleared.
    std::optional<bool> checked;  // nothing: the box as it opened
    std::vector<std::string> after;
    std::string highlightAfter;
    std::string highlightLine;
};

void PrintTo(const EditCase& c, std::ostream* out) {
    *out << c.title;
}

class EditHighlight : public ConfigTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditHighlight, RewritesTheListAndKeepsTheHighlightOnItsEntry) {
    const EditCase& c = GetParam();
    StoreNames(c.before);
    if (!c.highlightBefore.empty()) {
        StoreHighlight(c.highlightBefore);
    }
    Open();
    // Kept from before the edit, because saving an existing entry must not alter the count shown.
    const std::string countLine = main->Label2.Caption();

    // The callback acts as the user inside the open editor, and its press on Command1 saves. The
    // name is typed even when it equals the old one, as in UnchangedEntryChangesNothing.
    EditEntry(c.edited, [&](config::Form2& editor) {
        editor.Text1.UserTypes(c.newName);
        if (c.checked) {
            editor.Check1.SetChecked(*c.checked);
        }
        editor.Command1.Press();
    });

    EXPECT_EQ(StoredNames(), c.after);
    EXPECT_EQ(StoredHighlight(), c.highlightAfter);
    EXPECT_EQ(main->Label3.Caption(), c.highlightLine);
    EXPECT_EQ(main->Label2.Caption(), countLine);
    EXPECT_EQ(ListedNames(), c.after);
    ExpectListMatchesStore();
    EXPECT_EQ(main->EditIndex, 0);
    EXPECT_EQ(main->Pointer(), ui::MousePointer::Default);
    // The list still has a current row after the save, but that row must not be left selected.
    EXPECT_FALSE(main->List1.Selected(main->List1.ListIndex()));
}

INSTANTIATE_TEST_SUITE_P(ResultingHighlight, EditHighlight,
                         ::testing::Values(EditCase{.title = "HighlightedEntryRenamedKeepsIt",
                                                    .before = {"Alpha", "Beta", "Delta"},
                                                    .highlightBefore = "0",
                                                    .edited = 0,
                                                    .newName = "Echo",
                                                    .checked = {},
                                                    .after = {"Beta", "Delta", "Echo"},
                                                    .highlightAfter = "2",
                                                    .highlightLine = "Highlight: Echo"},
                                           EditCase{.title = "HighlightedEntryUncheckedClearsIt",
                                                    .before = {"Alpha", "Beta"},
                                                    .highlightBefore = "1",
                                                    .edited = 1,
                                                    .newName = "Zeta",
                                                    .checked = false,
                                                    .after = {"Alpha", "Zeta"},
                                                    .highlightAfter = "",
                                                    .highlightLine = "Highlight: None"},
                                           EditCase{.title = "CheckedEntryTakesTheHighlight",
                                                    .before = {"Alpha", "Beta", "Gamma"},
                                                    .highlightBefore = "2",
                                                    .edited = 0,
                                                    .newName = "Delta",
                                                    .checked = true,
                                                    .after = {"Beta", "Delta", "Gamma"},
                                                    .highlightAfter = "1",
                                                    .highlightLine = "Highlight: Delta"},
                                           EditCase{.title = "CheckedWithoutHighlightTakesIt",
                                                    .before = {"Alpha", "Beta"},
                                                    .highlightBefore = "",
                                                    .edited = 0,
                                                    .newName = "Alpha",
                                                    .checked = true,
                                                    .after = {"Alpha", "Beta"},
                                                    .highlightAfter = "0",
                                                    .highlightLine = "Highlight: Alpha"},
                                           EditCase{.title = "UnchangedEntryChangesNothing",
                                                    .before = {"Alpha", "Beta", "Gamma"},
                                                    .highlightBefore = "1",
                                                    .edited = 2,
                                                    .newName = "Gamma",
                                                    .checked = {},
                                                    .after = {"Alpha", "Beta", "Gamma"},
                                                    .highlightAfter = "1",
                                                    .highlightLine = "Highlight: Beta"},
                                           EditCase{.title = "NoHighlightStaysNone",
                                                    .before = {"Alpha", "Beta", "Gamma"},
                                                    .highlightBefore = "",
                                                    .edited = 0,
                                                    .newName = "Zulu",
                                                    .checked = {},
                                                    .after = {"Beta", "Gamma", "Zulu"},
                                                    .highlightAfter = "",
                                                    .highlightLine = "Highlight: None"},
                                           EditCase{.title = "MovedAcrossTheHighlightFollowsIt",
                                                    .before = {"Alpha", "Beta", "Gamma"},
                                                    .highlightBefore = "2",
                                                    .edited = 0,
                                                    .newName = "Zulu",
                                                    .checked = {},
                                                    .after = {"Beta", "Gamma", "Zulu"},
                                                    .highlightAfter = "1",
                                                    .highlightLine = "Highlight: Gamma"},
                                           EditCase{.title = "MovedBackAcrossTheHighlightFollowsIt",
                                                    .before = {"Alpha", "Beta", "Zulu"},
                                                    .highlightBefore = "0",
                                                    .edited = 2,
                                                    .newName = "Aardvark",
                                                    .checked = {},
                                                    .after = {"Aardvark", "Alpha", "Beta"},
                                                    .highlightAfter = "1",
                                                    .highlightLine = "Highlight: Alpha"},
                                           EditCase{.title = "MovedWithoutCrossingKeepsIt",
                                                    .before = {"Alpha", "Beta", "Gamma", "Zulu"},
                                                    .highlightBefore = "0",
                                                    .edited = 1,
                                                    .newName = "Delta",
                                                    .checked = {},
                                                    .after = {"Alpha", "Delta", "Gamma", "Zulu"},
                                                    .highlightAfter = "0",
                                                    .highlightLine = "Highlight: Alpha"}),
                         testsupport::NameFrom<&EditCase::title>{});

TEST_F(EditHighlight, EditedPathIsStoredWhole) {
    StoreNames({"Alpha", "Beta"});
    desktop.AddFile("/my notes/a b.txt");
    Open();
    EditEntry(1, [](config::Form2& editor) {
        editor.Text2.UserTypes("/my notes/a b.txt");
        editor.Command1.Press();
    });
    // Beta stays at index 1 because its name is unchanged. Blanks in the folder and in the file
    // name show that the path is not cut at a blank.
    EXPECT_EQ(StoredEntries()[1], (Entry{"Beta", "/my notes/a b.txt"}));
}

TEST_F(EditHighlight, RenameToOtherLetterCaseKeepsListAndStoreInAgreement) {
    StoreEntries({{"Beta", "/z.txt"}, {"beta", "/a.txt"}, {"Gamma", "/g.txt"}});
    Open();
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"Beta", "beta", "Gamma"}));
    EditEntry(2, [](config::Form2& editor) {
        editor.Text1.UserTypes("beta");
        editor.Command1.Press();
    });
    // Gamma becomes a second "beta". Its path /g.txt sorts after /a.txt, so it stays third. "Beta"
    // stays first although its path /z.txt is the latest of the three, so letter case decides
    // before the path does.
    EXPECT_EQ(StoredEntries(),
              (std::vector<Entry>{{"Beta", "/z.txt"}, {"beta", "/a.txt"}, {"beta", "/g.txt"}}));
    ExpectListMatchesStore();
}

// A count that is not a plain number gives the edit path no entries to sort:
// only the edited entry's own section changes.
// The edit reads the count as the opening did, so the list is sorted anew.
TEST_F(EditHighlight, GarbledCountSortsTheEntriesTheOpeningListed) {
    StoreNames({"Alpha", "Beta"});
    ASSERT_TRUE(store.Save(settings::kCountSection, settings::kNumberKey, "2x"));
    Open();
    EditEntry(0, [](config::Form2& editor) {
        editor.Text1.UserTypes("Zulu");
        editor.Command1.Press();
    });
    EXPECT_EQ(StoredNames(), (std::vector<std::string>{"Beta", "Zulu"}));
    ExpectListMatchesStore();
}

// One item moves from one zero-based position to another, and the case asks where the item at the
// given position is afterwards. The target is the moved item's final position, counted once it has
// left its old place.
struct MoveCase {
    int position;
    int from;
    int to;
    int expected;
};

void PrintTo(const MoveCase& c, std::ostream* out) {
    *out << "At" + std::to_string(c.position) + "From" + std::to_string(c.from) + "To" +
                std::to_string(c.to);
}

// Has no base in ConfigTest, because the function under test works on three plain numbers.
class PositionAfterMoveTest : public ::testing::TestWithParam<MoveCase> {};

TEST_P(PositionAfterMoveTest, FollowsTheItem) {
    const MoveCase& c = GetParam();
    EXPECT_EQ(config::PositionAfterMove(c.position, c.from, c.to), c.expected);
}

// An item strictly after the start and up to the target slides down by one: 2 with a move from 0
// to 2 gives 1. An item from the target up to just before the start is pushed up by one: 2 with a
// move from 3 to 2 gives 3, which also pins down the target position itself. The moved item takes
// the target, 1 to 3 giving 3. Positions outside the range stay, and so does everything when start
// and target are equal.
INSTANTIATE_TEST_SUITE_P(
    Moves, PositionAfterMoveTest,
    ::testing::Values(MoveCase{.position = 2, .from = 0, .to = 2, .expected = 1},
                      MoveCase{.position = 0, .from = 2, .to = 0, .expected = 1},
                      MoveCase{.position = 1, .from = 1, .to = 3, .expected = 3},
                      MoveCase{.position = 0, .from = 1, .to = 2, .expected = 0},
                      MoveCase{.position = 3, .from = 1, .to = 2, .expected = 3},
                      MoveCase{.position = 2, .from = 3, .to = 2, .expected = 3},
                      MoveCase{.position = 2, .from = 2, .to = 2, .expected = 2},
                      MoveCase{.position = 1, .from = 0, .to = 0, .expected = 1}),
    [](const auto& caseInfo) {
        // Gives names such as At2From0To2. Two cases with the same three inputs would get the same
        // name, which GoogleTest rejects, and a negative number would put a minus sign into the
        // name, which is not allowed either.
        const auto& c = caseInfo.param;
        return "At" + std::to_string(c.position) + "From" + std::to_string(c.from) + "To" +
               std::to_string(c.to);
    });

}  // namespace
}  // namespace config_testing
