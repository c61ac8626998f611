// The main window writes only over the store it shows: when another Setup
// window, another program or a hand edit changed the stored entries, every
// writing command shows the store afresh, tells the user once, and writes
// nothing. A store whose entries are out of order opens sorted.
#include <functional>
#include <string>
#include <vector>

#include "tests/config/config_fixture.h"
#include "tests/support/case_names.h"
#include "ui/message_box.h"

namespace config_testing {
namespace {

// Lets the store change behind an open main window and checks that each writing command notices
// before it writes. Run performs one user command and calls `change` at the critical moment; the
// test keeps the bytes of the changed store and requires them to be intact afterwards, with one
// message and a refreshed list. The second half opens stores written out of order: the window
// sorts them, keeps the highlight on its entry and tells the user nothing. A store that is already
// sorted must open without a write.
class StoreChangedElsewhere : public ConfigTest {
protected:
    // Another window adds "Aaron": the entries are then Aaron, Alpha, Beta, Gamma.
    void AnotherWindowAddsAaron() {
        // Aaron sorts first and moves the others down by one. Row 1 was Beta and is now Alpha, so
        // a command that trusted its old row number would hit the wrong entry.
        StoreEntries({{"Aaron", PathOf("Aaron")},
                      {"Alpha", PathOf("Alpha")},
                      {"Beta", PathOf("Beta")},
                      {"Gamma", PathOf("Gamma")}});
    }
    void ExpectToldOnceAndShownAfresh(const std::string& bytes) {
        // An ASSERT, because the next lines index the first message.
        ASSERT_EQ(desktop.messages.size(), 1u);
        EXPECT_EQ(desktop.messages[0].text, config::kChangedElsewhere);
        EXPECT_EQ(desktop.messages[0].style, ui::MessageStyle::Exclamation);
        EXPECT_EQ(StoreBytes(), bytes);
        ExpectListMatchesStore();
        // Four is the three names the test stored plus Aaron.
        EXPECT_EQ(main->Label2.Caption(), "Menu Count: 4");
        // After the refresh no row is selected, so neither removing nor editing can act on a row
        // chosen in the old list.
        EXPECT_FALSE(main->Command2.Enabled());
        EXPECT_FALSE(main->Command4.Enabled());
    }
};

// CommandName uses these values as indexes, so its table has to keep the same order and length.
enum class Command { AddSaved, EditSaved, EditOpened, RemovalAsked, RemovalAnswered, Closing };

class StaleCommandTest : public StoreChangedElsewhere,
                         public ::testing::WithParamInterface<Command> {
protected:
    // What the user does; the store changes elsewhere at `change` during it.
    void Run(Command command, const std::function<void()>& change) {
        switch (command) {
            case Command::AddSaved:
                desktop.AddFile("/notes/Delta.txt");
                InNextEditor([&](config::Form2& editor) {
                    editor.Text1.UserTypes("Delta");
                    editor.Text2.UserTypes("/notes/Delta.txt");
                    // Comes after the typing and before the save, when the editor already holds an
                    // entry meant for the old list.
                    change();
                    editor.Command1.Press();
                    // The editor closes although nothing was saved, unlike the refusal for a full
                    // menu, which leaves it open.
                    EXPECT_FALSE(editor.Loaded());
                });
                main->Command1.Press();
                break;
            case Command::EditSaved:
                EditEntry(1, [&](config::Form2& editor) {
                    editor.Text1.UserTypes("Beta two");
                    change();
                    editor.Command1.Press();
                    EXPECT_FALSE(editor.Loaded());
                });
                break;
            case Command::EditOpened: {
                main->List1.UserClicks(1);
                change();
                bool opened = false;
                // The flag is set only if an editor appears. The changed store has to be noticed
                // before that, so it must stay false.
                InNextEditor([&](config::Form2&) { opened = true; });
                main->Command4.Press();
                EXPECT_FALSE(opened);
                break;
            }
            case Command::RemovalAsked:
                main->List1.UserClicks(2);
                change();
                // Should the question be asked after all, this answer would let the removal
                // proceed, and the question would also count as a second message.
                desktop.messageAnswers.push_back(ui::MessageAnswer::Yes);
                main->Command2.Press();
                break;
            case Command::RemovalAnswered: {
                main->List1.UserClicks(2);
                desktop.messageAnswers.push_back(ui::MessageAnswer::Yes);
                bool asked = false;
                desktop.whileMessageShown = [&](const fake::FakeDesktop::Message& message) {
                    // The notice about the changed store is a message too, so the style picks out
                    // the question and `asked` limits the change to one.
                    if (message.style == ui::MessageStyle::QuestionYesNo && !asked) {
                        asked = true;
                        change();
                    }
                };
                main->Command2.Press();
                EXPECT_TRUE(asked);
                desktop.messages.erase(desktop.messages.begin());  // the question
                break;
            }
            case Command::Closing:
                main->Command5.Press();
                change();
                main->Command3.Press();
                // The window closes in spite of the notice. Its labels and list are still compared
                // afterwards, so the object has to outlive its unloading.
                EXPECT_FALSE(main->Loaded());
                break;
        }
    }
};

TEST_P(StaleCommandTest, WritesNothingAndShowsTheStore) {
    StoreNames({"Alpha", "Beta", "Gamma"});
    Open();
    std::string changed;
    Run(GetParam(), [&] {
        AnotherWindowAddsAaron();
        // Taken right after the other window's write: these are the bytes that the command has to
        // leave alone.
        changed = StoreBytes();
    });
    // Fails when the command never reached the point of change, in which case the checks below
    // would have nothing to compare.
    ASSERT_FALSE(changed.empty());
    ExpectToldOnceAndShownAfresh(changed);
}

std::string CommandName(Command command) {
    static const char* const kNames[] = {"AddSaved",     "EditSaved",       "EditOpened",
                                         "RemovalAsked", "RemovalAnswered", "Closing"};
    return kNames[static_cast<int>(command)];
}

void PrintTo(Command command, std::ostream* out) {
    *out << CommandName(command);
}

INSTANTIATE_TEST_SUITE_P(Commands, StaleCommandTest,
                         ::testing::Values(Command::AddSaved, Command::EditSaved,
                                           Command::EditOpened, Command::RemovalAsked,
                                           Command::RemovalAnswered, Command::Closing),
                         [](const auto& caseInfo) { return CommandName(caseInfo.param); });

struct OpeningCase {
    const char* name;
    std::vector<std::string> stored;  // as written by hand
    std::string highlight;
    std::vector<std::string> sorted;
    // Position of the same entry after sorting, not of the same row.
    std::string sortedHighlight;
};

void PrintTo(const OpeningCase& c, std::ostream* out) {
    *out << c.name;
}

class UnsortedStoreTest : public ConfigTest, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(UnsortedStoreTest, OpensSortedWithTheHighlightOnItsEntry) {
    const OpeningCase& test = GetParam();
    StoreNames(test.stored);
    // Called even for an empty highlight, so the case without one has an empty value stored.
    StoreHighlight(test.highlight);
    Open();
    EXPECT_EQ(StoredNames(), test.sorted);
    EXPECT_EQ(StoredHighlight(), test.sortedHighlight);
    ExpectListMatchesStore();
    // Sorting on opening is silent; only a change made while the window is open is reported.
    EXPECT_TRUE(desktop.messages.empty());
}

// The highlight follows its entry: in "Reversed" 0 is Gamma, which sorts to 2. Accented names sort
// by their base letter, so both E names come before Zeta, where a comparison of bytes would put
// them after it. "Beta" goes before "beta", which moves the highlight from 1 to 2. A highlight of
// 5 with two entries belongs to no entry and stays 5. The split literals are needed because a "c"
// right after a hex escape would be read as part of it.
const std::vector<OpeningCase> kOpenings = {
    {.name = "Reversed",
     .stored = {"Gamma", "Beta", "Alpha"},
     .highlight = "0",
     .sorted = {"Alpha", "Beta", "Gamma"},
     .sortedHighlight = "2"},
    {.name = "Accents",
     .stored = {"\xc3\x89mile", "Zeta",
                "\xc3\xa9"
                "clair",
                "Delta"},
     .highlight = "1",
     .sorted = {"Delta",
                "\xc3\xa9"
                "clair",
                "\xc3\x89mile", "Zeta"},
     .sortedHighlight = "3"},
    {.name = "NoHighlight",
     .stored = {"Beta", "Alpha"},
     .highlight = "",
     .sorted = {"Alpha", "Beta"},
     .sortedHighlight = ""},
    {.name = "HighlightBeyondTheEntries",
     .stored = {"Beta", "Alpha"},
     .highlight = "5",
     .sorted = {"Alpha", "Beta"},
     .sortedHighlight = "5"},
    {.name = "CaseTwins",
     .stored = {"Alpha", "beta", "Beta"},
     .highlight = "1",
     .sorted = {"Alpha", "Beta", "beta"},
     .sortedHighlight = "2"},
};

INSTANTIATE_TEST_SUITE_P(Openings, UnsortedStoreTest, ::testing::ValuesIn(kOpenings),
                         testsupport::NameFrom<&OpeningCase::name>{});

TEST_F(ConfigTest, ASortedStoreOpensWithoutAWrite) {
    StoreNames({"Alpha", "Beta", "Gamma"});
    StoreHighlight("1");
    // Taken before Open, since it is the opening itself that must not write.
    const std::string before = StoreBytes();
    Open();
    EXPECT_EQ(StoreBytes(), before);
}

TEST_F(ConfigTest, EditAndRemoveActOnTheClickedRowOfAStoreWrittenUnsorted) {
    StoreNames({"Gamma", "Alpha", "Beta"});
    Open();
    std::string edited;
    // Sorted, row 1 is Beta, while position 1 as first written was Alpha. The callback only reads
    // the name and saves nothing.
    EditEntry(1, [&](config::Form2& editor) { edited = editor.Text1.Text(); });
    EXPECT_EQ(edited, "Beta");
    main->List1.UserClicks(1);
    // Queued before the press, because the question is asked and answered during it.
    desktop.messageAnswers.push_back(ui::MessageAnswer::Yes);
    main->Command2.Press();
    ASSERT_FALSE(desktop.messages.empty());
    EXPECT_EQ(desktop.messages.back().text, "Remove the entry \"Beta\"?");
    EXPECT_EQ(StoredNames(), (std::vector<std::string>{"Alpha", "Gamma"}));
    ExpectListMatchesStore();
}

}  // namespace
}  // namespace config_testing
