// The main window's list clicks, its Setup, Options and Help menus.
#include "tests/config/config_fixture.h"
#include "tests/support/case_names.h"

namespace config_testing {
namespace {

using config::Form4;

// Drives the opened main window through simulated clicks, menu openings and menu choices, and
// checks which commands become available and what reaches the desktop and the store. The fixture
// fills the store before it opens the window, so its tests start with three listed entries and
// nothing clicked. Menu marks are read after the menu's Opening call, while the effect of a Choose
// call is read from the items, the recorded windows and messages, or the stored settings.
class MainCommands : public ConfigTest {
protected:
    void SetUp() override {
        // The names must be stored before the window opens. They are already in sorted order, so
        // list indexes 0, 1 and 2 stand for Alpha, Beta and Gamma.
        StoreNames({"Alpha", "Beta", "Gamma"});
        Open();
    }
    // Command2 and Command4 have to be switched together. A mismatch is recorded as a failure but
    // does not stop the helper, which then answers for both with Command2's state.
    bool EntryCommandsEnabled() const {
        EXPECT_EQ(main->Command2.Enabled(), main->Command4.Enabled());
        return main->Command2.Enabled();
    }
    // Runs the opening step first, so the items are read as they stand when the menu drops down.
    // Adding and closing must stay available whatever is selected.
    bool SetupEntryItemsEnabled() {
        main->mnuSetup.Opening();
        EXPECT_EQ(main->mnuSetupItem(Form4::kEditItem).Enabled(),
                  main->mnuSetupItem(Form4::kRemoveItem).Enabled());
        EXPECT_TRUE(main->mnuSetupItem(Form4::kAddItem).Enabled());
        EXPECT_TRUE(main->mnuSetupItem(Form4::kCloseItem).Enabled());
        return main->mnuSetupItem(Form4::kEditItem).Enabled();
    }
};

TEST_F(MainCommands, ClickOnAnItemEnablesEditAndRemove) {
    EXPECT_FALSE(SetupEntryItemsEnabled());
    main->List1.UserClicks(1);
    EXPECT_TRUE(EntryCommandsEnabled());
    EXPECT_TRUE(SetupEntryItemsEnabled());
}

TEST_F(MainCommands, RightPressDeselectsAndDisables) {
    main->List1.UserClicks(1);
    main->List1.UserPressesButton(ui::MouseButton::Right);
    // The current index and the selection are separate: the right press clears the selection but
    // leaves item 1 current, so the index alone does not show that an entry is selected.
    EXPECT_EQ(main->List1.ListIndex(), 1);
    EXPECT_FALSE(main->List1.Selected(1));
    EXPECT_FALSE(EntryCommandsEnabled());
    EXPECT_FALSE(SetupEntryItemsEnabled());
    // Enabled by hand so that the press tests the command itself: without a selected item it must
    // not open the editor, even when the button is enabled.
    main->Command4.SetEnabled(true);
    main->Command4.Press();
    EXPECT_TRUE(desktop.modalWindows.empty());
}

TEST_F(MainCommands, OtherButtonsAndNoCurrentItemChangeNothing) {
    main->List1.UserPressesButton(ui::MouseButton::Right);
    EXPECT_FALSE(EntryCommandsEnabled());
    main->List1.UserClicks(0);
    main->List1.UserPressesButton(ui::MouseButton::Left);
    main->List1.UserPressesButton(ui::MouseButton::Middle);
    EXPECT_TRUE(main->List1.Selected(0));
    EXPECT_TRUE(EntryCommandsEnabled());
}

TEST_F(MainCommands, ClickWithoutASelectedItemDisables) {
    main->List1.UserClicks(0);
    main->List1.SetSelected(0, false);
    // Runs the click handling directly, because UserClicks would select the item again.
    main->List1.Click();
    EXPECT_FALSE(EntryCommandsEnabled());
}

TEST_F(MainCommands, DoubleClickOpensTheEditorForThatEntry) {
    std::string name;
    // Queued before the double click, since the name has to be read while the editor is up.
    InNextEditor([&](config::Form2& editor) { name = editor.Text1.Text(); });
    main->List1.UserDoubleClicks(2);
    EXPECT_EQ(desktop.modalWindows, (std::vector<std::string>{"Form2"}));
    EXPECT_EQ(name, "Gamma");
}

TEST_F(MainCommands, SetupItemsDoWhatTheButtonsDo) {
    main->mnuSetup.Choose(Form4::kAddItem);
    main->List1.UserClicks(0);
    main->mnuSetup.Choose(Form4::kEditItem);
    EXPECT_EQ(desktop.modalWindows, (std::vector<std::string>{"Form2", "Form2"}));
    main->mnuSetup.Choose(Form4::kRemoveItem);
    EXPECT_EQ(LastMessage().text, "Remove the entry \"Alpha\"?");
    main->mnuSetup.Choose(Form4::kCloseItem);
    EXPECT_FALSE(main->Loaded());
}

// An empty optional means the key was never written, which is a different case from a key holding
// an empty value. Both flags may be false.
struct MouseCase {
    std::optional<std::string> stored;
    bool rightChecked;
    bool leftChecked;
};

// GoogleTest finds this through the argument's type and uses it to print the case, so it must stay
// in the struct's namespace.
void PrintTo(const MouseCase& c, std::ostream* out) {
    *out << testsupport::OptionalName(c.stored);
}

// ConfigTest is already a test fixture, so the parameter is mixed in with WithParamInterface;
// TestWithParam would bring in a second Test base.
class OptionsOpening : public ConfigTest, public ::testing::WithParamInterface<MouseCase> {};

TEST_P(OptionsOpening, ChecksTheStoredChoice) {
    if (GetParam().stored) {
        ASSERT_TRUE(store.Save(settings::kOptionsSection, settings::kMouseKey, *GetParam().stored));
    }
    Open();
    main->mnuOptions.Opening();
    EXPECT_EQ(main->mnuOptionsItem(Form4::kRightClickItem).Checked(), GetParam().rightChecked);
    EXPECT_EQ(main->mnuOptionsItem(Form4::kLeftClickItem).Checked(), GetParam().leftChecked);
}

// An absent, empty or non-numeric value counts like "0" and marks the right-click item. "5" and
// "-1" are read as numbers but match neither item, so no mark is set.
INSTANTIATE_TEST_SUITE_P(
    Mouse, OptionsOpening,
    ::testing::Values(MouseCase{.stored = std::nullopt, .rightChecked = true, .leftChecked = false},
                      MouseCase{.stored = "", .rightChecked = true, .leftChecked = false},
                      MouseCase{.stored = "0", .rightChecked = true, .leftChecked = false},
                      MouseCase{.stored = "1", .rightChecked = false, .leftChecked = true},
                      MouseCase{.stored = "x", .rightChecked = true, .leftChecked = false},
                      MouseCase{.stored = "5", .rightChecked = false, .leftChecked = false},
                      MouseCase{.stored = "-1", .rightChecked = false, .leftChecked = false}),
    [](const auto& caseInfo) {
        const auto& c = caseInfo.param;
        return testsupport::OptionalName(c.stored);
    });

TEST_F(MainCommands, OptionsOpeningLeavesTheOtherMark) {
    main->mnuOptions.Opening();
    ASSERT_TRUE(store.Save(settings::kOptionsSection, settings::kMouseKey, "1"));
    main->mnuOptions.Opening();
    EXPECT_TRUE(main->mnuOptionsItem(Form4::kRightClickItem).Checked());
    EXPECT_TRUE(main->mnuOptionsItem(Form4::kLeftClickItem).Checked());
}

TEST_F(MainCommands, ChoosingAnOptionChecksItAndStoresIt) {
    main->mnuOptions.Opening();
    main->mnuOptions.Choose(Form4::kLeftClickItem);
    EXPECT_FALSE(main->mnuOptionsItem(Form4::kRightClickItem).Checked());
    EXPECT_TRUE(main->mnuOptionsItem(Form4::kLeftClickItem).Checked());
    EXPECT_EQ(store.Read(settings::kOptionsSection, settings::kMouseKey), "1");

    main->mnuOptions.Choose(Form4::kRightClickItem);
    EXPECT_TRUE(main->mnuOptionsItem(Form4::kRightClickItem).Checked());
    EXPECT_FALSE(main->mnuOptionsItem(Form4::kLeftClickItem).Checked());
    EXPECT_EQ(store.Read(settings::kOptionsSection, settings::kMouseKey), "0");
}

TEST_F(MainCommands, ChoosingTheCheckedOptionStoresItAgain) {
    ASSERT_TRUE(store.Save(settings::kOptionsSection, settings::kMouseKey, "1"));
    main->mnuOptions.Opening();
    ASSERT_TRUE(store.Save(settings::kOptionsSection, settings::kMouseKey, ""));
    main->mnuOptions.Choose(Form4::kLeftClickItem);
    EXPECT_TRUE(main->mnuOptionsItem(Form4::kLeftClickItem).Checked());
    EXPECT_FALSE(main->mnuOptionsItem(Form4::kRightClickItem).Checked());
    EXPECT_EQ(store.Read(settings::kOptionsSection, settings::kMouseKey), "1");
}

TEST_F(MainCommands, ContentsShowsTheHelpFile) {
    main->mnuHelp.Choose(Form4::kContentsItem);
    EXPECT_EQ(desktop.helpShown,
              (std::vector<std::string>{InProgramFolder(config::kHelpFileName)}));
    EXPECT_TRUE(desktop.messages.empty());
}

TEST_F(MainCommands, MissingHelpFileIsReported) {
    desktop.helpOutcome = ui::HelpOutcome::FileMissing;
    main->mnuHelp.Choose(Form4::kContentsItem);
    EXPECT_EQ(LastMessage().text,
              "The help file " + InProgramFolder(config::kHelpFileName) + " could not be found.");
    EXPECT_EQ(LastMessage().style, ui::MessageStyle::Exclamation);
    EXPECT_EQ(LastMessage().title, "Clipmaven Setup");
}

TEST_F(MainCommands, HelpFileWithNoProgramToOpenItSaysWhereItIs) {
    desktop.helpOutcome = ui::HelpOutcome::NoViewer;
    main->mnuHelp.Choose(Form4::kContentsItem);
    EXPECT_EQ(LastMessage().text,
              "No program is set up to open the help file. Open it in a web browser: " +
                  InProgramFolder(config::kHelpFileName));
    EXPECT_EQ(LastMessage().style, ui::MessageStyle::Exclamation);
}

TEST_F(MainCommands, AboutShowsTheAboutBoxWithTheHourglass) {
    // Starts as Default, so the test also fails if the queued action never runs. The hourglass can
    // only be seen from inside that action, as the pointer is back to normal once the box has
    // closed.
    ui::MousePointer whileOpen = ui::MousePointer::Default;
    desktop.modalActions.push_back([&](ui::Window&) { whileOpen = main->Pointer(); });
    main->mnuHelp.Choose(Form4::kAboutItem);
    EXPECT_EQ(desktop.modalWindows, (std::vector<std::string>{"Form6"}));
    EXPECT_EQ(whileOpen, ui::MousePointer::Hourglass);
    EXPECT_EQ(main->Pointer(), ui::MousePointer::Default);
}

}  // namespace
}  // namespace config_testing
