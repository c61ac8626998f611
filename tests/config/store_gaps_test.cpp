// Stores left by hand edits: a count larger than the entries stored, entries
// without a name, and a count that is not a whole number.
#include "tests/config/config_fixture.h"
#include "tests/support/case_names.h"

namespace config_testing {
namespace {

// One stored entry: a name, the empty name (a section with a path only), or
// no section at all.
struct StoredSlot {
    // StoreSlots treats the two kinds of hole differently: nullopt writes nothing at all, while an
    // empty string writes a section whose name is empty and whose path is filled in.
    std::optional<std::string> name;
};
const StoredSlot kNoSection{std::nullopt};

// The slots, the count and the highlight are independent, so a case can hold a store that
// contradicts itself. Sections are numbered from 1 but the highlight counts from 0: highlight "3"
// means the fourth slot.
struct GapCase {
    const char* title;
    std::vector<StoredSlot> slots;  // entries 1, 2, ... as written by hand
    // Text rather than a number, so that a case can store something like "4x".
    std::string count;
    std::string highlight;
    std::vector<std::string> after;
    // Count expected in the store after opening; it equals the size of `after` in each case.
    std::string countAfter;
    // Position of the same entry in the sorted `after`, or empty when the highlighted entry was
    // itself dropped. Text that is no number stays as it was.
    std::string highlightAfter;
};

// GoogleTest finds this overload by argument-dependent lookup and shows the title in its messages
// instead of the raw bytes of the case.
void PrintTo(const GapCase& c, std::ostream* out) {
    *out << c.title;
}

class NamelessEntryTest : public ConfigTest, public ::testing::WithParamInterface<GapCase> {
protected:
    // Writes the slots, the count and the highlight in one batch, so the store changes only at the
    // final Commit. The count and highlight are taken from the case as they stand, never worked
    // out from the slots.
    void StoreSlots(const GapCase& c) {
        auto batch = store.BeginBatch();
        for (std::size_t i = 0; i < c.slots.size(); ++i) {
            // A skipped slot still uses up its number: with Alpha, no section, Gamma, the last one
            // lands in section 3 and section 2 stays a gap.
            if (!c.slots[i].name) {
                continue;
            }
            const std::string section = settings::TextSection(static_cast<int>(i + 1));
            // The slot number keeps the paths distinct and gives the empty name something to build
            // on: Alpha in slot 1 uses "Alpha1", an empty name in slot 2 uses "2".
            const std::string path = PathOf(*c.slots[i].name + std::to_string(i + 1));
            ASSERT_TRUE(batch.Save(section, settings::kNameKey, *c.slots[i].name));
            ASSERT_TRUE(batch.Save(section, settings::kPathKey, path));
            // A nameless entry gets a file behind its path too, so the missing name is the only
            // thing that sets it apart from a whole entry.
            desktop.AddFile(path, "text");
        }
        ASSERT_TRUE(batch.Save(settings::kCountSection, settings::kNumberKey, c.count));
        ASSERT_TRUE(batch.Save(settings::kHighlightSection, settings::kNumberKey, c.highlight));
        ASSERT_TRUE(batch.Commit());
    }
};

// Opening alone must repair the store, as nothing is edited here. The result is checked in the
// store, in the list and in the caption, which have to agree with each other.
TEST_P(NamelessEntryTest, OpeningDropsThemAndKeepsTheHighlightOnItsEntry) {
    const GapCase& c = GetParam();
    StoreSlots(c);
    Open();
    EXPECT_EQ(StoredNames(), c.after);
    EXPECT_EQ(store.Read(settings::kCountSection, settings::kNumberKey), c.countAfter);
    EXPECT_EQ(StoredHighlight(), c.highlightAfter);
    EXPECT_EQ(ListedNames(), c.after);
    ExpectListMatchesStore();
    EXPECT_EQ(main->Label2.Caption(), config::CountLine(static_cast<int>(c.after.size())));
    // The repair is silent: the user gets no message about dropped entries.
    EXPECT_TRUE(desktop.messages.empty());
    const int kept = static_cast<int>(c.after.size());
    // Entries move up to close the gaps, so the numbers after the last kept one must be vacated.
    // With four slots and three kept, section 4 is checked; with nothing dropped the loop does not
    // run.
    for (int n = kept + 1; n <= static_cast<int>(c.slots.size()); ++n) {
        // The fallback "(none)" tells a missing name from one stored as empty, which would read as
        // "".
        EXPECT_EQ(store.Read(settings::TextSection(n), settings::kNameKey, "(none)"), "(none)")
            << "section " << n << " is left behind";
    }
}

// The highlight follows the entry, not the number. In MissingSectionBeforeTheHighlight, "3" is
// Delta in section 4; once the gap is closed and the names are sorted, Delta is second, hence "1".
// In UnsortedWithAGap, "0" is Gamma, which sorts behind Alpha and becomes "1". In
// EmptyNameHighlighted, "1" is the nameless entry itself, so the highlight ends up empty.
INSTANTIATE_TEST_SUITE_P(
    StoreShapes, NamelessEntryTest,
    ::testing::Values(GapCase{.title = "CountBeyondTheEntries",
                              .slots = {{"Alpha"}, {"Beta"}, {"Gamma"}},
                              .count = "5",
                              .highlight = "1",
                              .after = {"Alpha", "Beta", "Gamma"},
                              .countAfter = "3",
                              .highlightAfter = "1"},
                      GapCase{.title = "MissingSectionBeforeTheHighlight",
                              .slots = {{"Alpha"}, kNoSection, {"Gamma"}, {"Delta"}},
                              .count = "4",
                              .highlight = "3",
                              .after = {"Alpha", "Delta", "Gamma"},
                              .countAfter = "3",
                              .highlightAfter = "1"},
                      GapCase{.title = "EmptyNameHighlighted",
                              .slots = {{"Alpha"}, {""}, {"Gamma"}},
                              .count = "3",
                              .highlight = "1",
                              .after = {"Alpha", "Gamma"},
                              .countAfter = "2",
                              .highlightAfter = ""},
                      GapCase{.title = "UnsortedWithAGap",
                              .slots = {{"Gamma"}, kNoSection, {"Alpha"}},
                              .count = "3",
                              .highlight = "0",
                              .after = {"Alpha", "Gamma"},
                              .countAfter = "2",
                              .highlightAfter = "1"},
                      GapCase{.title = "CountWithTextAfterIt",
                              .slots = {{"Alpha"}, {"Beta"}},
                              .count = "4x",
                              .highlight = "0",
                              .after = {"Alpha", "Beta"},
                              .countAfter = "2",
                              .highlightAfter = "0"},
                      GapCase{.title = "HighlightNotANumberIsKept",
                              .slots = {kNoSection, {"Beta"}},
                              .count = "2",
                              .highlight = "x",
                              .after = {"Beta"},
                              .countAfter = "1",
                              .highlightAfter = "x"},
                      GapCase{.title = "NoEntryLeft",
                              .slots = {kNoSection, {""}},
                              .count = "2",
                              .highlight = "1",
                              .after = {},
                              .countAfter = "0",
                              .highlightAfter = ""}),
    testsupport::NameFrom<&GapCase::title>{});

// The count goes from 5 to 3 on opening and to 4 with the new entry, which is sorted in between
// Beta and Gamma rather than placed after the two numbers that have no entry.
TEST_F(ConfigTest, AnAddAfterACountBeyondTheEntriesKeepsEveryEntryNamed) {
    StoreNames({"Alpha", "Beta", "Gamma"});
    // Saved after StoreNames, so that this is the count in force when the store is opened.
    ASSERT_TRUE(store.Save(settings::kCountSection, settings::kNumberKey, "5"));
    Open();
    AddEntry("Delta", false);
    EXPECT_EQ(StoredNames(), (std::vector<std::string>{"Alpha", "Beta", "Delta", "Gamma"}));
    EXPECT_EQ(store.Read(settings::kCountSection, settings::kNumberKey), "4");
    ExpectListMatchesStore();
}

// The count bounds the repair from above: a section past it is neither taken in as an entry nor
// cleared away.
TEST_F(ConfigTest, SectionsBeyondTheCountAreLeftAlone) {
    StoreNames({"Alpha", "Beta", "Zeta"});
    ASSERT_TRUE(store.Save(settings::kCountSection, settings::kNumberKey, "2"));
    // The gap at 1 gives opening something to repair. Beta is then the only entry within the count
    // of 2, while Zeta in section 3 lies outside it.
    ASSERT_TRUE(store.DeleteSection(settings::TextSection(1)));
    Open();
    EXPECT_EQ(StoredNames(), (std::vector<std::string>{"Beta"}));
    // Reading section 3 directly is needed here, since StoredNames does not report Zeta.
    EXPECT_EQ(store.Read(settings::TextSection(3), settings::kNameKey), "Zeta");
}

// `edited` and both highlights count from 0 in the sorted list Alpha, Beta, Gamma.
struct RenameCase {
    const char* title;
    int edited;
    std::string newName;
    std::string highlight;
    std::vector<std::string> after;
    // Has to be a valid index into `after`, because the test converts it with std::stoi and looks
    // the name up.
    std::string highlightAfter;
};

void PrintTo(const RenameCase& c, std::ostream* out) {
    *out << c.title;
}

class CountNotWholeTest : public ConfigTest, public ::testing::WithParamInterface<RenameCase> {};

// "3x" counts 3 entries wherever Setup reads the count.
TEST_P(CountNotWholeTest, RenameSortsTheEntriesAndKeepsTheHighlightOnItsEntry) {
    const RenameCase& c = GetParam();
    StoreNames({"Alpha", "Beta", "Gamma"});
    // Replaces the count after the names are stored, so both the opening and the rename work with
    // "3x".
    ASSERT_TRUE(store.Save(settings::kCountSection, settings::kNumberKey, "3x"));
    StoreHighlight(c.highlight);
    Open();
    // The rename goes through the editor form as a user would do it: type the new name, then press
    // the button.
    EditEntry(c.edited, [&](config::Form2& editor) {
        editor.Text1.UserTypes(c.newName);
        editor.Command1.Press();
    });
    // Built from the expected values and not from the store: with `after` Beta, Gamma, Zulu and
    // "1" it is "Highlight: Gamma".
    const std::string highlightLine =
        "Highlight: " + c.after[static_cast<std::size_t>(std::stoi(c.highlightAfter))];
    EXPECT_EQ(StoredNames(), c.after);
    EXPECT_EQ(StoredHighlight(), c.highlightAfter);
    ExpectListMatchesStore();
    EXPECT_EQ(main->Label3.Caption(), highlightLine);
    // Opening again shows that the highlight also comes out right when read back from the store,
    // not just in the window that did the rename.
    Open();
    EXPECT_EQ(main->Label3.Caption(), highlightLine);
}

// The three cases move an entry past the highlight, before it, and move the highlighted entry
// itself. Renaming Alpha to Zulu shifts Gamma from 2 to 1; renaming Gamma to Aaron shifts Alpha
// from 0 to 1; a highlighted Alpha renamed to Zulu goes from 0 to 2.
INSTANTIATE_TEST_SUITE_P(Renames, CountNotWholeTest,
                         ::testing::Values(RenameCase{.title = "FirstMovesPastTheHighlight",
                                                      .edited = 0,
                                                      .newName = "Zulu",
                                                      .highlight = "2",
                                                      .after = {"Beta", "Gamma", "Zulu"},
                                                      .highlightAfter = "1"},
                                           RenameCase{.title = "LastMovesBeforeTheHighlight",
                                                      .edited = 2,
                                                      .newName = "Aaron",
                                                      .highlight = "0",
                                                      .after = {"Aaron", "Alpha", "Beta"},
                                                      .highlightAfter = "1"},
                                           RenameCase{.title = "HighlightedEntryItself",
                                                      .edited = 0,
                                                      .newName = "Zulu",
                                                      .highlight = "0",
                                                      .after = {"Beta", "Gamma", "Zulu"},
                                                      .highlightAfter = "2"}),
                         testsupport::NameFrom<&RenameCase::title>{});

}  // namespace
}  // namespace config_testing
