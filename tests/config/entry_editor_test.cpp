// The entry editor: its opening, its checks and its rules.
#include <algorithm>

#include "tests/config/config_fixture.h"
#include "tests/support/case_names.h"

namespace config_testing {
namespace {

using testsupport::NativePath;

// Each test starts with three stored entries whose files exist on the fake desktop: Alpha at
// position 0, Beta at 1 and Gamma at 2, kept in sections 1 to 3.
class EntryEditor : public ConfigTest {
protected:
    void SetUp() override { StoreNames({"Alpha", "Beta", "Gamma"}); }
};

// Places snap to whole pixels of 15 twips: 5340 + 400 = 5740 goes to 5745, and 4335 - 400 = 3935
// goes to 3930. The cursor sums end in a half pixel, and the expected values take the even
// neighbour: 484.5 becomes 484 and 453.5 becomes 454.
TEST_F(EntryEditor, AddOpensAnEmptyEditorBesideTheMainWindow) {
    Open();
    // Leaves just the moves made from here on, so the last check sees the editor's own move.
    desktop.cursorMoves.clear();
    // The starting values differ from the expected ones. If the editor never opened, the checks
    // below would fail instead of passing on defaults.
    struct Seen {
        ui::Geometry place;
        ui::PictureHandle icon = ui::kNoPicture;
        std::string name = "?";
        std::string path = "?";
        bool checked = true;
        bool highlightOnOpen = true;
        ui::MousePointer mainPointer = ui::MousePointer::Default;
    } seen;
    InNextEditor([&](config::Form2& editor) {
        // Everything is copied while the editor is open, because the hourglass on the main window
        // lasts only that long.
        seen = {editor.Place(),      editor.Icon(),           editor.Text1.Text(),
                editor.Text2.Text(), editor.Check1.Checked(), editor.HighlightOnOpen(),
                main->Pointer()};
    });
    main->Command1.Press();

    // 400 twips right of and above the main window at 5340, 4335: the pixel
    // at 5745, 3930.
    EXPECT_EQ(seen.place, (ui::Geometry{5745, 3930, 4215, 2940}));
    EXPECT_EQ(seen.icon, main->Icon());
    EXPECT_EQ(seen.name, "");
    EXPECT_EQ(seen.path, "");
    EXPECT_FALSE(seen.checked);
    EXPECT_FALSE(seen.highlightOnOpen);
    EXPECT_EQ(seen.mainPointer, ui::MousePointer::Hourglass);
    EXPECT_EQ(main->Pointer(), ui::MousePointer::Default);
    // The middle of "Save" below the title bar: (5745 + 900 + 562.5 + 60) / 15
    // and (3930 + 2385 + 187.5 + 300) / 15.
    EXPECT_EQ(desktop.cursorMoves, (std::vector<ui::Point>{{484, 454}}));
}

TEST_F(EntryEditor, Design) {
    Open();
    // The editor is built directly on the main window and never shown, which is enough to read its
    // design.
    const config::Form2 editor(*main);
    EXPECT_EQ(editor.Caption(), "Clipmaven Setup");
    EXPECT_EQ(editor.Frame(), ui::FrameStyle::FixedDialog);
    EXPECT_EQ(editor.Label2.Caption(), "Menu Name");
    EXPECT_EQ(editor.Label2.Alignment(), ui::TextAlignment::Center);
    EXPECT_EQ(editor.Label2.OwnFont(), (ui::Font{"Arial", 9, true}));
    EXPECT_EQ(editor.Label3.Caption(), "File Path:");
    EXPECT_EQ(editor.Text1.MaxLength(), 40);
    EXPECT_EQ(editor.Text2.MaxLength(), 0);
    EXPECT_EQ(editor.Check1.Caption(), "&Highlight");
    EXPECT_EQ(editor.Command3.Caption(), "&Browse");
    // The addresses are compared, so another button with the same caption would not pass.
    EXPECT_EQ(editor.DefaultButton(), &editor.Command1);
    EXPECT_EQ(editor.Command1.Caption(), "Save");
    EXPECT_EQ(editor.CancelButton(), &editor.Command2);
    EXPECT_EQ(editor.Command2.Caption(), "Cancel");
    EXPECT_EQ(editor.Shape1.BorderColor(), (ui::Color{128, 128, 128}));
    EXPECT_EQ(editor.Shape2.BorderColor(), (ui::Color{255, 255, 255}));
    EXPECT_TRUE(editor.Label1.BorderSingle());
}

// One opening of the editor: the zero-based position to edit, the highlight text in the store, and
// whether the box must then be checked.
struct OpenCase {
    int position;
    // No value means that nothing is stored at all, which is a different case from a stored empty
    // text.
    std::optional<std::string> highlight;
    bool checked;
};

// Builds the same text as the name generator of the suite, so a printed parameter and its test
// name can be matched. A change to one belongs in the other too.
void PrintTo(const OpenCase& c, std::ostream* out) {
    *out << "At" + std::to_string(c.position) + "Highlight" +
                testsupport::OptionalName(c.highlight) + (c.checked ? "Checked" : "Unchecked");
}

// EntryEditor already derives from testing::Test, so the parameter comes through
// WithParamInterface. TestWithParam would bring in a second Test base and make its members
// ambiguous.
class EditOpening : public EntryEditor, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(EditOpening, ShowsTheStoredEntryAndWhetherItIsHighlighted) {
    const OpenCase& c = GetParam();
    // The highlight has to be in the store before Open, so that the main window loads with it.
    if (c.highlight) {
        StoreHighlight(*c.highlight);
    }
    Open();
    std::string name;
    std::string path;
    // Both flags start as the opposite of what is expected, so an editor that never opens cannot
    // pass.
    bool checked = !c.checked;
    bool highlightOnOpen = !c.checked;
    int editIndex = -1;
    EditEntry(c.position, [&](config::Form2& editor) {
        name = editor.Text1.Text();
        path = editor.Text2.Text();
        checked = editor.Check1.Checked();
        highlightOnOpen = editor.HighlightOnOpen();
        // EditIndex is read while the editor is open, as it is back at 0 once the editor has
        // closed. It counts from 1: position 2 gives 3.
        editIndex = main->EditIndex;
    });
    const std::vector<std::string> names{"Alpha", "Beta", "Gamma"};
    EXPECT_EQ(name, names[c.position]);
    EXPECT_EQ(path, PathOf(names[c.position]));
    EXPECT_EQ(checked, c.checked);
    EXPECT_EQ(highlightOnOpen, c.checked);
    EXPECT_EQ(editIndex, c.position + 1);
    EXPECT_EQ(main->EditIndex, 0);
    EXPECT_EQ(main->Pointer(), ui::MousePointer::Default);
}

// The stored number is a zero-based position, so "1" checks the box for Beta. Text after the
// leading digits is ignored, which makes "2.4" point to Gamma. "x", an empty text and a missing
// value highlight nothing; in particular they are not taken as 0, or the rows that open Alpha
// would find the box checked.
INSTANTIATE_TEST_SUITE_P(Positions, EditOpening,
                         ::testing::Values(OpenCase{0, "0", true}, OpenCase{1, "1", true},
                                           OpenCase{2, "2", true}, OpenCase{2, "1", false},
                                           OpenCase{0, std::nullopt, false}, OpenCase{0, "", false},
                                           OpenCase{0, "x", false}, OpenCase{2, "2.4", true}),
                         [](const auto& caseInfo) {
                             const auto& c = caseInfo.param;
                             // Three rows open position 0 unchecked and differ in the highlight
                             // alone, so OptionalName has to give a different text for a missing
                             // value, "" and "x". GoogleTest rejects duplicate test names.
                             return "At" + std::to_string(c.position) + "Highlight" +
                                    testsupport::OptionalName(c.highlight) +
                                    (c.checked ? "Checked" : "Unchecked");
                         });

TEST_F(EntryEditor, EditWithoutASelectedItemOpensNothing) {
    Open();
    // Enabling the button by hand makes the result depend on the selection rather than on the
    // state of the button.
    main->Command4.SetEnabled(true);
    main->Command4.Press();
    main->List1.UserClicks(1);
    // The left click has selected Beta. After the right press there must be no selected item
    // again, so the next press on the edit button opens nothing either.
    main->List1.UserPressesButton(ui::MouseButton::Right);
    main->Command4.SetEnabled(true);
    main->Command4.Press();
    EXPECT_TRUE(desktop.modalWindows.empty());
    EXPECT_EQ(main->Pointer(), ui::MousePointer::Default);
    EXPECT_EQ(main->EditIndex, 0);
}

// The first editor opens for the highlighted Alpha and is cancelled; the second opens for Beta. If
// the flag carried over, saving Beta with the box unchecked could clear a highlight that belongs
// to Alpha.
TEST_F(EntryEditor, HighlightOnOpenBelongsToOneOpening) {
    StoreHighlight("0");
    Open();
    EditEntry(0, [](config::Form2& editor) { editor.Command2.Press(); });
    EditEntry(1, [](config::Form2& editor) {
        EXPECT_FALSE(editor.HighlightOnOpen());
        editor.Text1.UserTypes("Bravo");
        editor.Command1.Press();
    });
    EXPECT_EQ(StoredHighlight(), "0");
    // Bravo takes the place of Beta, and the other two entries stay where they were.
    EXPECT_EQ(StoredNames(), (std::vector<std::string>{"Alpha", "Bravo", "Gamma"}));
}

TEST_F(EntryEditor, CancelStoresNothing) {
    StoreHighlight("1");
    Open();
    // Taken after Open, so the comparison covers the edit alone. Comparing the whole file shows a
    // change in any section, not just in the entry that was edited.
    const std::string before = StoreBytes();
    bool closed = false;
    EditEntry(2, [&](config::Form2& editor) {
        editor.Text1.UserTypes("Zulu");
        editor.Command2.Press();
        // The editor is at hand only inside the action, so whether the press closed it is noted
        // here and checked afterwards.
        closed = !editor.Loaded();
    });
    EXPECT_TRUE(closed);
    EXPECT_EQ(StoreBytes(), before);
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
}

// One refused save: what is typed, the message it must bring, and which of the two fields must get
// the focus.
struct CheckCase {
    const char* title;
    std::string name;
    std::string path;
    std::string message;
    // True for the name field, false for the path field. It also picks the text whose length the
    // selection must have.
    bool focusOnName;
};

void PrintTo(const CheckCase& c, std::ostream* out) {
    *out << c.title;
}

class SaveChecks : public EntryEditor, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(SaveChecks, RefuseWithAMessageAndKeepTheEditorOpen) {
    const CheckCase& c = GetParam();
    // Gives the "Folder" row a path that exists but is not a file, so a check for mere existence
    // would let it through.
    desktop.AddFolder("/notes/folder");
    Open();
    const std::string before = StoreBytes();
    bool open = false;
    const ui::Control* focused = nullptr;
    // Starts at -1 because 0 is a real result: an empty field has a selection of length 0.
    int selected = -1;
    InNextEditor([&](config::Form2& editor) {
        editor.Text1.UserTypes(c.name);
        editor.Text2.UserTypes(c.path);
        editor.Command1.Press();
        // Asked right after the press, while the editor can still be reached. A refused save must
        // leave it loaded.
        open = editor.Loaded();
        focused = editor.Focused();
        // The field at fault has the focus and its whole text selected, so the next thing typed
        // replaces it.
        const ui::TextBox& field = c.focusOnName ? editor.Text1 : editor.Text2;
        EXPECT_EQ(focused, &field);
        EXPECT_EQ(field.SelStart(), 0);
        selected = field.SelLength();
    });
    main->Command1.Press();

    EXPECT_TRUE(open);
    // Exactly one message: the checks stop at the first failure. It is an ASSERT because the lines
    // below need a message to look at.
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(LastMessage().text, c.message);
    EXPECT_EQ(LastMessage().style, ui::MessageStyle::Information);
    EXPECT_EQ(LastMessage().title, "Clipmaven Setup");
    // For "/notes/none.txt" the selection covers 15 characters; for an empty field it covers 0.
    EXPECT_EQ(selected, ui::CharacterCount(c.focusOnName ? c.name : c.path));
    EXPECT_EQ(StoreBytes(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Checks, SaveChecks,
    ::testing::Values(CheckCase{.title = "EmptyName",
                                .name = "",
                                .path = "/notes/Alpha.txt",
                                .message = "You must enter a name for the program.",
                                .focusOnName = true},
                      CheckCase{.title = "EmptyNameAndPath",
                                .name = "",
                                .path = "",
                                .message = "You must enter a name for the program.",
                                .focusOnName = true},
                      CheckCase{.title = "EmptyPath",
                                .name = "Delta",
                                .path = "",
                                .message = "The specified path does not exist.",
                                .focusOnName = false},
                      CheckCase{.title = "MissingFile",
                                .name = "Delta",
                                .path = "/notes/none.txt",
                                .message = "The specified path does not exist.",
                                .focusOnName = false},
                      CheckCase{.title = "Folder",
                                .name = "Delta",
                                .path = "/notes/folder",
                                .message = "The specified path does not exist.",
                                .focusOnName = false}),
    testsupport::NameFrom<&CheckCase::title>{});

// One path typed relative to a current folder. Both rows must lead to the same file,
// /texts/sig.txt.
struct RelativeCase {
    const char* title;
    std::string currentFolder;
    std::string typed;
};

void PrintTo(const RelativeCase& c, std::ostream* out) {
    *out << c.title;
}

class RelativePath : public EntryEditor, public ::testing::WithParamInterface<RelativeCase> {};

// The tray program, started in another folder, finds the file all the same.
TEST_P(RelativePath, IsStoredAsTheFileItNamesFromTheCurrentFolder) {
    const RelativeCase& c = GetParam();
    const std::string file = NativePath("/texts/sig.txt");
    // Just the full path is known to the desktop, so the save can succeed only if the typed text
    // is resolved before the file is looked up.
    desktop.AddFile(file);
    desktop.currentFolder = c.currentFolder;
    Open();
    InNextEditor([&](config::Form2& editor) {
        editor.Text1.UserTypes("Sig");
        // From /home/ann, the text "../../texts/./sig.txt" climbs two folders to the root, goes
        // into texts and drops the single dot, which gives /texts/sig.txt.
        editor.Text2.UserTypes(c.typed);
        editor.Command1.Press();
    });
    main->Command1.Press();

    EXPECT_TRUE(desktop.messages.empty());
    const std::vector<Entry> stored = StoredEntries();
    // The search covers the whole store because the position of the new entry is not the point
    // here. Name and path must both match, so a path stored as typed would not be found.
    EXPECT_NE(std::find(stored.begin(), stored.end(), Entry{"Sig", file}), stored.end());
}

INSTANTIATE_TEST_SUITE_P(Paths, RelativePath,
                         ::testing::Values(RelativeCase{"InTheFolder", NativePath("/texts"),
                                                        "sig.txt"},
                                           RelativeCase{"ThroughDotSteps", NativePath("/home/ann"),
                                                        NativePath("../../texts/./sig.txt")}),
                         testsupport::NameFrom<&RelativeCase::title>{});

// Three blanks are not an empty name: nothing is trimmed, neither by the check nor on the way to
// the store. The new entry comes out at the front, ahead of Alpha.
TEST_F(EntryEditor, NameOfBlanksPasses) {
    Open();
    AddEntry("   ", PathOf("Alpha"), false);
    EXPECT_TRUE(desktop.messages.empty());
    EXPECT_EQ(StoredNames().front(), "   ");
}

TEST_F(EntryEditor, NameFieldTakesAtMostFortyCharacters) {
    Open();
    config::Form2 editor(*main);
    std::string accented;
    for (int i = 0; i < 40; ++i) {
        // Each accented letter takes two bytes in UTF-8, so the text is 80 bytes long but 40
        // characters. A limit that counted bytes would refuse it.
        accented += "\u00e9";
    }
    EXPECT_TRUE(editor.Text1.UserTypes(accented));
    // With 41 characters the typing is refused as a whole: the field keeps its earlier text and
    // does not take the first 40.
    EXPECT_FALSE(editor.Text1.UserTypes(accented + "x"));
    EXPECT_EQ(editor.Text1.Text(), accented);
}

TEST_F(EntryEditor, FocusSelectsTheWholeField) {
    Open();
    EditEntry(1, [](config::Form2& editor) {
        for (ui::TextBox* field : {&editor.Text1, &editor.Text2}) {
            // Puts the caret after the first character with nothing selected, so a selection left
            // from the opening cannot satisfy the checks.
            field->Select(1, 0);
            editor.SetFocus(*field);
            EXPECT_EQ(field->SelStart(), 0);
            EXPECT_EQ(field->SelLength(), ui::CharacterCount(field->Text()));
        }
    });
}

TEST_F(EntryEditor, UncheckingTheHighlightedEntryClearsTheHighlightAtOnce) {
    StoreHighlight("1");
    Open();
    EditEntry(1, [&](config::Form2& editor) {
        ASSERT_TRUE(editor.Check1.Checked());
        editor.Check1.SetChecked(false);
        // The fallback "missing" tells an emptied value from an absent one: the highlight is still
        // in the store, with no text in it.
        EXPECT_EQ(store.Read(settings::kHighlightSection, settings::kNumberKey, "missing"), "");
        editor.Command2.Press();
    });
    // Cancel does not bring the highlight back, because the box had already written to the store.
    // The line on the main window is not refreshed by it and still names Beta.
    EXPECT_EQ(store.Read(settings::kHighlightSection, settings::kNumberKey, "missing"), "");
    EXPECT_EQ(main->Label3.Caption(), "Highlight: Beta");
}

// One run through the editor that ends with Cancel: how it is opened, an optional new name, the
// states given to the box, and the highlight text left in the store.
struct BoxRuleCase {
    const char* title;
    int opened;  // the entry's position, or -1 for "&Add"
    // No value leaves the name field as the editor opened it.
    std::optional<std::string> typedName;
    // Applied in this order, so {false, true} unchecks the box and then checks it again.
    std::vector<bool> boxStates;
    std::string storedAfterCancel;
};

void PrintTo(const BoxRuleCase& c, std::ostream* out) {
    *out << c.title;
}

class BoxRule : public EntryEditor, public ::testing::WithParamInterface<BoxRuleCase> {};

// Beta, at position 1, is highlighted. The box's changes act only in an editor
// opened for Beta; what the unchecking cleared comes back with the check.
TEST_P(BoxRule, ActsOnlyForTheEntryOpenedAsHighlighted) {
    const BoxRuleCase& c = GetParam();
    StoreHighlight("1");
    Open();
    // Shared by both ways of opening, so the rows differ in how the editor was opened and not in
    // what is done there.
    const auto edit = [&](config::Form2& editor) {
        if (c.typedName) {
            editor.Text1.UserTypes(*c.typedName);
        }
        for (const bool checked : c.boxStates) {
            editor.Check1.SetChecked(checked);
        }
        // Leaving through Cancel means that whatever changed in the store was written by the box
        // itself and not by a save.
        editor.Command2.Press();
    };
    // A new entry is reached through the add button. It has no position to click, which is why -1
    // marks it.
    if (c.opened < 0) {
        InNextEditor(edit);
        main->Command1.Press();
    } else {
        EditEntry(c.opened, edit);
    }
    EXPECT_EQ(store.Read(settings::kHighlightSection, settings::kNumberKey, "missing"),
              c.storedAfterCancel);
    EXPECT_EQ(main->Label3.Caption(), "Highlight: Beta");
}

INSTANTIATE_TEST_SUITE_P(Openings, BoxRule,
                         ::testing::Values(BoxRuleCase{.title = "NewEntryOfTheSameName",
                                                       .opened = -1,
                                                       .typedName = "Beta",
                                                       .boxStates = {true, false},
                                                       .storedAfterCancel = "1"},
                                           BoxRuleCase{.title = "OtherEntryRenamedToIt",
                                                       .opened = 0,
                                                       .typedName = "Beta",
                                                       .boxStates = {true, false},
                                                       .storedAfterCancel = "1"},
                                           BoxRuleCase{.title = "OtherEntryCheckedAndUnchecked",
                                                       .opened = 2,
                                                       .typedName = std::nullopt,
                                                       .boxStates = {true, false},
                                                       .storedAfterCancel = "1"},
                                           BoxRuleCase{.title = "HighlightedEntryUnchecked",
                                                       .opened = 1,
                                                       .typedName = std::nullopt,
                                                       .boxStates = {false},
                                                       .storedAfterCancel = ""},
                                           BoxRuleCase{.title = "HighlightedEntryCheckedAgain",
                                                       .opened = 1,
                                                       .typedName = std::nullopt,
                                                       .boxStates = {false, true},
                                                       .storedAfterCancel = "1"},
                                           BoxRuleCase{.title = "HighlightedEntryUncheckedTwice",
                                                       .opened = 1,
                                                       .typedName = std::nullopt,
                                                       .boxStates = {false, true, false},
                                                       .storedAfterCancel = ""}),
                         testsupport::NameFrom<&BoxRuleCase::title>{});

// The box acts at once only while the name still matches the highlighted entry. After the rename
// to Bravo the unchecking leaves "1" in the store, and the save then clears it and refreshes the
// line on the main window.
TEST_F(EntryEditor, RenamedThenUncheckedIsClearedOnlyBySaving) {
    StoreHighlight("1");
    Open();
    EditEntry(1, [&](config::Form2& editor) {
        editor.Text1.UserTypes("Bravo");
        editor.Check1.SetChecked(false);
        EXPECT_EQ(StoredHighlight(), "1");
        editor.Command1.Press();
    });
    EXPECT_EQ(StoredHighlight(), "");
    EXPECT_EQ(main->Label3.Caption(), "Highlight: None");
}

// "Highlight: None" names no entry: a new entry called None is not the
// highlighted entry, so its box writes nothing.
TEST_F(EntryEditor, EntryNamedNoneWritesNoHighlight) {
    Open();
    ASSERT_EQ(main->Label3.Caption(), "Highlight: None");
    InNextEditor([&](config::Form2& editor) {
        editor.Text1.UserTypes("None");
        // Checking comes before unchecking so that both directions are tried; either one could
        // write.
        editor.Check1.SetChecked(true);
        editor.Check1.SetChecked(false);
    });
    main->Command1.Press();
    // Getting the fallback back proves that no highlight was written, not even an empty one.
    EXPECT_EQ(store.Read(settings::kHighlightSection, settings::kNumberKey, "missing"), "missing");
}

// With a garbled highlight the line stays empty: the rule has no name to
// compare and does nothing.
TEST_F(EntryEditor, ShortHighlightLineMakesTheRuleDoNothing) {
    StoreHighlight("x");
    Open();
    // The rest of the test depends on this empty line, so it stops here if the garbled value shows
    // up as anything else.
    ASSERT_EQ(main->Label3.Caption(), "");
    InNextEditor([&](config::Form2& editor) {
        editor.Check1.SetChecked(true);
        editor.Check1.SetChecked(false);
    });
    main->Command1.Press();
    EXPECT_EQ(StoredHighlight(), "x");

    // The line now ends at the colon, one character short of the "Highlight: " that comes before a
    // name. With an empty name typed as well, nothing must be taken as a match for nothing.
    main->Label3.SetCaption("Highlight:");
    InNextEditor([&](config::Form2& editor) {
        editor.Text1.UserTypes("");
        editor.Check1.SetChecked(true);
        editor.Check1.SetChecked(false);
    });
    main->Command1.Press();
    EXPECT_EQ(StoredHighlight(), "x");
}

TEST_F(EntryEditor, BrowseOpensTheChooserOverTheEditor) {
    Open();
    InNextEditor([&](config::Form2& editor) {
        editor.Text2.UserTypes("/typed");
        // No action is queued for this first chooser, so it comes and goes without a choice and
        // the typed path stays.
        editor.Command3.Press();
        EXPECT_EQ(editor.Text2.Text(), "/typed");
        // Queued from inside the running editor action. Putting it at the front makes it the next
        // action to run, whatever else may be waiting.
        desktop.modalActions.push_front([](ui::Window& chooser) {
            ASSERT_EQ(chooser.Name(), "Form3");
            // The default button is reached through the window itself, so no cast to the chooser's
            // type is needed.
            chooser.DefaultButton()->Press();
        });
        editor.Command3.Press();
        // "/typed" names no existing file, so the chooser opened with an empty path. Its OK button
        // hands that empty text back over what was typed.
        EXPECT_EQ(editor.Text2.Text(), "");
    });
    main->Command1.Press();
    // The windows are listed in the order they opened: the editor, then one chooser for each press
    // of the browse button.
    EXPECT_EQ(desktop.modalWindows, (std::vector<std::string>{"Form2", "Form3", "Form3"}));
}

}  // namespace
}  // namespace config_testing
