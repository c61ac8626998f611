// Saving an edited entry: the rewritten list and the highlight.
#include "config/highlight_moves.h"
#include "tests/config/config_fixture.h"

namespace config_testing {
namespace {

struct EditCase {
    const char* title;
    std::vector<std::string> before;
    std::string highlightBefore;  // empty: none stored
    int edited;
    std::string newName;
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
    const std::string countLine = main->Label2.Caption();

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
    EXPECT_FALSE(main->List1.Selected(main->List1.ListIndex()));
}

INSTANTIATE_TEST_SUITE_P(ResultingHighlight, EditHighlight,
                         ::testing::Values(EditCase{"HighlightedEntryRenamedKeepsIt",
                                                    {"Alpha", "Beta", "Delta"},
                                                    "0",
                                                    0,
                                                    "Echo",
                                                    {},
                                                    {"Beta", "Delta", "Echo"},
                                                    "2",
                                                    "Highlight: Echo"},
                                           EditCase{"HighlightedEntryUncheckedClearsIt",
                                                    {"Alpha", "Beta"},
                                                    "1",
                                                    1,
                                                    "Zeta",
                                                    false,
                                                    {"Alpha", "Zeta"},
                                                    "",
                                                    "Highlight: None"},
                                           EditCase{"CheckedEntryTakesTheHighlight",
                                                    {"Alpha", "Beta", "Gamma"},
                                                    "2",
                                                    0,
                                                    "Delta",
                                                    true,
                                                    {"Beta", "Delta", "Gamma"},
                                                    "1",
                                                    "Highlight: Delta"},
                                           EditCase{"CheckedWithoutHighlightTakesIt",
                                                    {"Alpha", "Beta"},
                                                    "",
                                                    0,
                                                    "Alpha",
                                                    true,
                                                    {"Alpha", "Beta"},
                                                    "0",
                                                    "Highlight: Alpha"},
                                           EditCase{"UnchangedEntryChangesNothing",
                                                    {"Alpha", "Beta", "Gamma"},
                                                    "1",
                                                    2,
                                                    "Gamma",
                                                    {},
                                                    {"Alpha", "Beta", "Gamma"},
                                                    "1",
                                                    "Highlight: Beta"},
                                           EditCase{"NoHighlightStaysNone",
                                                    {"Alpha", "Beta", "Gamma"},
                                                    "",
                                                    0,
                                                    "Zulu",
                                                    {},
                                                    {"Beta", "Gamma", "Zulu"},
                                                    "",
                                                    "Highlight: None"},
                                           EditCase{"MovedAcrossTheHighlightFollowsIt",
                                                    {"Alpha", "Beta", "Gamma"},
                                                    "2",
                                                    0,
                                                    "Zulu",
                                                    {},
                                                    {"Beta", "Gamma", "Zulu"},
                                                    "1",
                                                    "Highlight: Gamma"},
                                           EditCase{"MovedBackAcrossTheHighlightFollowsIt",
                                                    {"Alpha", "Beta", "Zulu"},
                                                    "0",
                                                    2,
                                                    "Aardvark",
                                                    {},
                                                    {"Aardvark", "Alpha", "Beta"},
                                                    "1",
                                                    "Highlight: Alpha"},
                                           EditCase{"MovedWithoutCrossingKeepsIt",
                                                    {"Alpha", "Beta", "Gamma", "Zulu"},
                                                    "0",
                                                    1,
                                                    "Delta",
                                                    {},
                                                    {"Alpha", "Delta", "Gamma", "Zulu"},
                                                    "0",
                                                    "Highlight: Alpha"}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.title); });

TEST_F(EditHighlight, EditedPathIsStoredWhole) {
    StoreNames({"Alpha", "Beta"});
    desktop.AddFile("/my notes/a b.txt");
    Open();
    EditEntry(1, [](config::Form2& editor) {
        editor.Text2.UserTypes("/my notes/a b.txt");
        editor.Command1.Press();
    });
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
    EXPECT_EQ(StoredEntries(),
              (std::vector<Entry>{{"Beta", "/z.txt"}, {"beta", "/a.txt"}, {"beta", "/g.txt"}}));
    ExpectListMatchesStore();
}

// A count that is not a plain number gives the edit path no entries to sort:
// only the edited entry's own section changes.
TEST_F(EditHighlight, GarbledCountRewritesOnlyTheEditedEntry) {
    StoreNames({"Alpha", "Beta"});
    store.Save(settings::kCountSection, settings::kNumberKey, "2x");
    Open();
    EditEntry(0, [](config::Form2& editor) {
        editor.Text1.UserTypes("Zulu");
        editor.Command1.Press();
    });
    EXPECT_EQ(StoredNames(), (std::vector<std::string>{"Zulu", "Beta"}));
}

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

class PositionAfterMoveTest : public ::testing::TestWithParam<MoveCase> {};

TEST_P(PositionAfterMoveTest, FollowsTheItem) {
    const MoveCase& c = GetParam();
    EXPECT_EQ(config::PositionAfterMove(c.position, c.from, c.to), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Moves, PositionAfterMoveTest,
                         ::testing::Values(MoveCase{2, 0, 2, 1}, MoveCase{0, 2, 0, 1},
                                           MoveCase{1, 1, 3, 3}, MoveCase{0, 1, 2, 0},
                                           MoveCase{3, 1, 2, 3}, MoveCase{2, 3, 2, 3},
                                           MoveCase{2, 2, 2, 2}, MoveCase{1, 0, 0, 1}),
                         [](const auto& caseInfo) {
                             const auto& c = caseInfo.param;
                             return "At" + std::to_string(c.position) + "From" +
                                    std::to_string(c.from) + "To" + std::to_string(c.to);
                         });

}  // namespace
}  // namespace config_testing
