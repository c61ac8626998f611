// A store that cannot be written: the user is told, and the windows show
// what is stored.
#include "tests/config/config_fixture.h"
#include "ui/message_box.h"

namespace config_testing {
namespace {

// Tests break the store only after the window has opened, so that the failure hits the command
// under test and not the opening.
class UnwritableStore : public ConfigTest {
protected:
    void ExpectNotSavedMessage() const {
        ASSERT_FALSE(desktop.messages.empty());
        EXPECT_TRUE(LastMessage().text.starts_with("The settings could not be saved: "))
            << LastMessage().text;
        // The text must be longer than the fixed prefix, so that some reason follows it.
        EXPECT_GT(LastMessage().text.size(),
                  std::string("The settings could not be saved: ").size());
        EXPECT_EQ(LastMessage().style, ui::MessageStyle::Exclamation);
        EXPECT_EQ(LastMessage().title, "Clipmaven Setup");
    }
};

TEST_F(UnwritableStore, SavingAnEntryTellsTheUserAndKeepsTheEditorOpen) {
    Open();
    BreakStore();
    desktop.AddFile("/notes/new.txt");
    bool stillOpen = false;
    InNextEditor([&](config::Form2& editor) {
        editor.Text1.UserTypes("New");
        editor.Text2.UserTypes("/notes/new.txt");
        editor.Command1.Press();
        // The state is noted inside the handler, straight after the failed save, while the editor
        // is still at hand.
        stillOpen = editor.Loaded();
        EXPECT_EQ(editor.Text1.Text(), "New");
    });
    main->Command1.Press();

    EXPECT_TRUE(stillOpen);
    ExpectNotSavedMessage();
    // The entry that failed to save must not appear in the list: the window shows the store, not
    // what was typed.
    EXPECT_EQ(main->List1.ListCount(), 0);
    EXPECT_EQ(main->Label2.Caption(), "Menu Count: 0");
    EXPECT_EQ(main->Label3.Caption(), "Highlight: None");
}

TEST_F(UnwritableStore, FailedEditLeavesTheWindowAndCanBeSavedAgain) {
    StoreNames({"Alpha", "Beta"});
    StoreHighlight("0");
    Open();
    EditEntry(0, [&](config::Form2& editor) {
        BreakStore();
        editor.Text1.UserTypes("Zulu");
        editor.Command1.Press();
        ASSERT_TRUE(editor.Loaded());
        // EditIndex counts from one, so row 0 is held as 1. It has to survive the failed save, or
        // the second try would not know which entry to replace.
        EXPECT_EQ(main->EditIndex, 1);
        EXPECT_TRUE(editor.HighlightOnOpen());
        EXPECT_EQ(ListedNames(), (std::vector<std::string>{"Alpha", "Beta"}));
        EXPECT_EQ(main->Label3.Caption(), "Highlight: Alpha");
        // The store comes back; a second try saves.
        RepairStore();
        // The typed text is still in the editor, so pressing again is enough. Alpha becomes Zulu
        // and sorts after Beta, which moves the highlight from 0 to 1.
        editor.Command1.Press();
        EXPECT_FALSE(editor.Loaded());
    });
    // The second try adds no message, so the last one is still that of the failed try.
    ExpectNotSavedMessage();
    EXPECT_EQ(StoredNames(), (std::vector<std::string>{"Beta", "Zulu"}));
    EXPECT_EQ(StoredHighlight(), "1");
    ExpectListMatchesStore();
}

TEST_F(UnwritableStore, RemovalTellsTheUserAndChangesNothing) {
    StoreNames({"Alpha", "Beta", "Gamma"});
    Open();
    BreakStore();
    main->List1.UserClicks(1);
    desktop.messageAnswers.push_back(ui::MessageAnswer::Yes);
    main->Command2.Press();
    // The removal question comes first; the failure notice must be the message after it.
    ExpectNotSavedMessage();
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
    EXPECT_EQ(main->Label2.Caption(), "Menu Count: 3");
}

TEST_F(UnwritableStore, ClosingTellsTheUserAndStillCloses) {
    Open();
    BreakStore();
    main->Command3.Press();
    ExpectNotSavedMessage();
    // One notice is enough: closing neither repeats it nor keeps the window open.
    EXPECT_EQ(desktop.messages.size(), 1u);
    EXPECT_FALSE(main->Loaded());
}

TEST_F(UnwritableStore, OptionsChoiceTellsTheUser) {
    Open();
    BreakStore();
    // Choosing the item is the only step after the store breaks, so the choice itself must try to
    // write.
    main->mnuOptions.Choose(config::Form4::kLeftClickItem);
    ExpectNotSavedMessage();
}

TEST_F(UnwritableStore, CheckBoxRuleTellsTheUser) {
    StoreNames({"Alpha"});
    StoreHighlight("0");
    Open();
    EditEntry(0, [&](config::Form2& editor) {
        BreakStore();
        // Command1 is not pressed here: clearing the box on the highlighted entry has to reach for
        // the store at once for the notice to appear.
        editor.Check1.SetChecked(false);
    });
    ExpectNotSavedMessage();
}

}  // namespace
}  // namespace config_testing
