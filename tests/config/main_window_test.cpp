// The main window: its design, its opening and the lines it shows.
#include "tests/config/config_fixture.h"
#include "tests/support/case_names.h"
#include "ui/program_files.h"

namespace config_testing {
namespace {

using MainWindow = ConfigTest;

// Checks the main window from its bare design, through opening against a prepared store, to what
// it writes back on closing. The design tests construct the form directly, while the others put
// their values in the store first, call Open and then read the list and the captions. The
// parameterised suites feed odd stored texts for the count, the highlight and the audio option,
// and so fix how each is read. The closing tests look at the store again, where the program path
// and the audio caption must have arrived.
TEST_F(MainWindow, DesignBeforeTheOpening) {
    // Constructed without Open, so these are the designed values: the place here is 2475, 2325,
    // whereas opening centres the window elsewhere.
    const config::Form4 form(desktop, store);
    EXPECT_EQ(form.Caption(), "Clipmaven Setup");
    EXPECT_EQ(form.Frame(), ui::FrameStyle::FixedDialog);
    EXPECT_EQ(form.Place(), (ui::Geometry{2475, 2325, 4665, 2835}));
    EXPECT_EQ(form.WindowFont(), (ui::Font{"Arial", 9, false}));
    EXPECT_EQ(form.Icon(), ui::kAppIcon);
    // By the usual meaning of these roles, Enter stands for Command1, which adds, and Escape for
    // Command3, which closes.
    EXPECT_EQ(form.DefaultButton(), &form.Command1);
    EXPECT_EQ(form.CancelButton(), &form.Command3);
    EXPECT_FALSE(form.Command4.Enabled());
    EXPECT_FALSE(form.Command2.Enabled());
    EXPECT_TRUE(form.List1.Sorted());
    EXPECT_TRUE(form.List2.Sorted());
    EXPECT_FALSE(form.List2.Visible());
    EXPECT_TRUE(form.Label1.BorderSingle());
    EXPECT_TRUE(form.Label2.AutoSize() && form.Label2.Transparent());
    EXPECT_TRUE(form.Label3.AutoSize() && form.Label3.Transparent());
    // No font of its own is a valid state, kept apart from the controls below, which carry one
    // that differs from the window's font.
    EXPECT_FALSE(form.List1.OwnFont().has_value());
    const ui::Font buttonFont{"MS Sans Serif", 8.25, false};
    const std::vector<const ui::Control*> ownFont{&form.Command1, &form.Command2, &form.Command3,
                                                  &form.Command4, &form.Command5, &form.List2};
    for (const ui::Control* control : ownFont) {
        // The control's name is added to the failure text, since the loop would otherwise not tell
        // which control differs.
        EXPECT_EQ(control->OwnFont(), buttonFont) << control->Name();
    }
}

TEST_F(MainWindow, ControlsStandWhereTheDesignPutsThem) {
    const config::Form4 form(desktop, store);
    const std::vector<std::pair<const ui::Control*, ui::Geometry>> places{
        {&form.List1, {240, 540, 2895, 1635}},     {&form.List2, {120, 4440, 3735, 1035}},
        {&form.Command1, {3360, 540, 1095, 375}},  {&form.Command4, {3360, 960, 1095, 375}},
        {&form.Command2, {3360, 1395, 1095, 375}}, {&form.Command3, {3360, 1815, 1095, 375}},
        {&form.Command5, {260, 2350, 2855, 345}},  {&form.Label1, {0, 0, 6855, 45}}};
    for (const auto& [control, place] : places) {
        EXPECT_EQ(control->Place(), place) << control->Name();
    }
    // Only the left edges are compared: both labels are auto-sized, so their extent follows the
    // text.
    EXPECT_EQ(form.Label2.Place().left, 310);
    EXPECT_EQ(form.Label3.Place().left, 2000);
    // The numbers in the control names do not follow the order on the window: Command4 edits and
    // stands above Command2, which removes.
    const std::vector<std::pair<const ui::Button*, std::string>> captions{
        {&form.Command1, "&Add"},
        {&form.Command4, "&Edit"},
        {&form.Command2, "&Remove"},
        {&form.Command3, "&Close"},
        {&form.Command5, "Audio Verification"}};
    for (const auto& [button, caption] : captions) {
        EXPECT_EQ(button->Caption(), caption);
    }
}

TEST_F(MainWindow, MenusCarryTheirItems) {
    config::Form4 form(desktop, store);
    auto captions = [](const ui::Menu& menu) {
        std::vector<std::string> all;
        for (int index : menu.Indexes()) {
            all.push_back(menu.Item(index).Caption());
        }
        return all;
    };
    EXPECT_EQ(form.mnuSetup.Caption(), "&Setup");
    EXPECT_EQ(captions(form.mnuSetup),
              (std::vector<std::string>{"&Add Menu Entry", "&Edit Menu Entry", "&Remove Menu Entry",
                                        "-", "&Close"}));
    EXPECT_EQ(form.mnuOptions.Caption(), "&Options");
    EXPECT_EQ(captions(form.mnuOptions),
              (std::vector<std::string>{"&Right-Click Menu", "&Left-Click Menu", "-",
                                        "&Keyboard Shortcuts..."}));
    EXPECT_EQ(form.mnuHelp.Caption(), "&Help");
    EXPECT_EQ(captions(form.mnuHelp),
              (std::vector<std::string>{"&Contents", "-", "&About Clipmaven"}));
}

TEST_F(MainWindow, FirstRunShowsAnEmptyList) {
    Open();
    EXPECT_EQ(main->List1.ListCount(), 0);
    EXPECT_EQ(main->Label2.Caption(), "Menu Count: 0");
    EXPECT_EQ(main->Label3.Caption(), "Highlight: None");
    EXPECT_EQ(main->Command5.Caption(), "Audio Verification");
    // An index of -1 means that there is no current item.
    EXPECT_EQ(main->List1.ListIndex(), -1);
}

// 1024 x 768 pixels: the window is centred at 5347, 4342, which is on the
// pixel at 5340, 4335, and the pointer rests on the middle of "&Add", below
// the menu bar: 9307.5 / 15 and 5662.5 / 15 round to 620, 378.
TEST_F(MainWindow, OpensCentredWithThePointerOnAdd) {
    Open();
    EXPECT_EQ(main->Left(), 5340);
    EXPECT_EQ(main->Top(), 4335);
    // Stops the test here if no move was recorded, because reading element 0 of an empty vector
    // below would be undefined.
    ASSERT_EQ(desktop.cursorMoves.size(), 1u);
    EXPECT_EQ(desktop.cursorMoves[0], (ui::Point{620, 378}));
}

TEST_F(MainWindow, ListsTheStoredNamesSorted) {
    // The mixed case matters: a plain byte comparison would put "alpha" after "Gamma", so the
    // expected order shows that sorting ignores case.
    StoreNames({"Gamma", "alpha", "Beta"});
    Open();
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"alpha", "Beta", "Gamma"}));
    EXPECT_EQ(main->Label2.Caption(), "Menu Count: 3");
}

// An entry counted but not stored would be an empty line at the top, where
// the tray program's menu would end; the opening drops it instead.
TEST_F(MainWindow, MissingEntryIsDroppedRatherThanListedEmpty) {
    StoreNames({"Alpha", "Beta"});
    ASSERT_TRUE(store.Save(settings::kCountSection, settings::kNumberKey, "3"));
    Open();
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"Alpha", "Beta"}));
    EXPECT_EQ(main->Label2.Caption(), "Menu Count: 2");
}

// The stored text of the count and the number of lines that must be listed for it.
struct CountCase {
    std::string stored;
    int listed;
};

void PrintTo(const CountCase& c, std::ostream* out) {
    *out << testsupport::SpelledName(c.stored);
}

class CountReading : public ConfigTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(CountReading, TakesTheLeadingNumber) {
    StoreNames({"Alpha", "Beta", "Delta", "Gamma"});
    ASSERT_TRUE(store.Save(settings::kCountSection, settings::kNumberKey, GetParam().stored));
    Open();
    EXPECT_EQ(main->List1.ListCount(), GetParam().listed);
    EXPECT_EQ(main->Label2.Caption(), "Menu Count: " + std::to_string(GetParam().listed));
}

// Halves go to the even number: "2.5" gives 2 and "3.5" gives 4, one more than there are names.
// "3x" is read up to the first character that does not fit, and text without a leading number
// gives 0. "40000" also gives 0 rather than a long run of blank lines.
INSTANTIATE_TEST_SUITE_P(Counts, CountReading,
                         ::testing::Values(CountCase{"3", 3}, CountCase{"2.5", 2},
                                           CountCase{"3.5", 4}, CountCase{"3x", 3},
                                           CountCase{"abc", 0}, CountCase{"40000", 0},
                                           CountCase{"", 0}),
                         [](const auto& caseInfo) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and wants them unique, so texts such as "2.5" and the empty
                             // one have to be spelled out.
                             const auto& c = caseInfo.param;
                             return testsupport::SpelledName(c.stored);
                         });

// The line is the whole caption expected, so an empty one means that nothing was written to the
// label, not that there is no highlight.
struct HighlightCase {
    std::optional<std::string> stored;
    std::string line;
};

void PrintTo(const HighlightCase& c, std::ostream* out) {
    *out << testsupport::OptionalName(c.stored);
}

class HighlightLine : public ConfigTest, public ::testing::WithParamInterface<HighlightCase> {};

TEST_P(HighlightLine, ShowsTheHighlightedName) {
    StoreNames({"Alpha", "Beta"});
    // Skipped for the empty optional, so that case runs with no highlight key from this test.
    if (GetParam().stored) {
        StoreHighlight(*GetParam().stored);
    }
    Open();
    EXPECT_EQ(main->Label3.Caption(), GetParam().line);
}

// The highlight is a zero-based index: with two names, "0" is Alpha and "1" is Beta. "2" and "-1"
// are readable but point at no name, so the line says None. "x" and "40000" are not accepted as an
// index at all and leave the caption untouched, which on a fresh window is empty.
INSTANTIATE_TEST_SUITE_P(Highlights, HighlightLine,
                         ::testing::Values(HighlightCase{std::nullopt, "Highlight: None"},
                                           HighlightCase{"", "Highlight: None"},
                                           HighlightCase{"0", "Highlight: Alpha"},
                                           HighlightCase{"1", "Highlight: Beta"},
                                           HighlightCase{"x", ""}, HighlightCase{"40000", ""},
                                           HighlightCase{"2", "Highlight: None"},
                                           HighlightCase{"-1", "Highlight: None"}),
                         [](const auto& caseInfo) {
                             const auto& c = caseInfo.param;
                             return testsupport::OptionalName(c.stored);
                         });

TEST_F(MainWindow, GarbledHighlightKeepsTheLineAsItWas) {
    StoreNames({"Alpha", "Beta"});
    StoreHighlight("1");
    Open();
    // Changed behind the open window, then read again through ShowHighlight. The caption already
    // holds a name, which shows that an unreadable value keeps the old text and does not clear it.
    StoreHighlight("x");
    main->ShowHighlight();
    EXPECT_EQ(main->Label3.Caption(), "Highlight: Beta");
}

// The caption doubles as the stored value: the text after the click is also what closing must
// write to the store.
struct SoundCase {
    std::optional<std::string> stored;
    std::string shown;
    std::string afterClick;
};

void PrintTo(const SoundCase& c, std::ostream* out) {
    *out << testsupport::OptionalName(c.stored);
}

class AudioToggle : public ConfigTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(AudioToggle, ShowsTheStoredOptionAndTogglesOnlyItsTwoCaptions) {
    if (GetParam().stored) {
        ASSERT_TRUE(store.Save(settings::kOptionsSection, settings::kSoundKey, *GetParam().stored));
    }
    Open();
    EXPECT_EQ(main->Command5.Caption(), GetParam().shown);
    main->SetFocus(main->Command5);
    main->Command5.Press();
    EXPECT_EQ(main->Command5.Caption(), GetParam().afterClick);
    EXPECT_EQ(main->Focused(), nullptr);
    EXPECT_EQ(store.Read(settings::kOptionsSection, settings::kSoundKey, "unchanged"),
              GetParam().stored.value_or("unchanged"));

    main->Command3.Press();
    EXPECT_EQ(store.Read(settings::kOptionsSection, settings::kSoundKey), GetParam().afterClick);
}

// With nothing stored the first caption is shown, and a press switches to the second. The
// comparison is exact: the lower-case text and the empty one match neither caption, so a press
// leaves them as they are and closing stores them unchanged.
INSTANTIATE_TEST_SUITE_P(Sounds, AudioToggle,
                         ::testing::Values(SoundCase{.stored = std::nullopt,
                                                     .shown = "Audio Verification",
                                                     .afterClick = "No Audio Verification"},
                                           SoundCase{.stored = "Audio Verification",
                                                     .shown = "Audio Verification",
                                                     .afterClick = "No Audio Verification"},
                                           SoundCase{.stored = "No Audio Verification",
                                                     .shown = "No Audio Verification",
                                                     .afterClick = "Audio Verification"},
                                           SoundCase{.stored = "audio verification",
                                                     .shown = "audio verification",
                                                     .afterClick = "audio verification"},
                                           SoundCase{.stored = "", .shown = "", .afterClick = ""}),
                         [](const auto& caseInfo) {
                             const auto& c = caseInfo.param;
                             return testsupport::OptionalName(c.stored);
                         });

TEST_F(MainWindow, ClosingRecordsTheProgramPathAndTheAudioOption) {
    Open();
    main->Command3.Press();
    EXPECT_FALSE(main->Loaded());
    EXPECT_EQ(store.Read(settings::kPathSection, settings::kSetupKey),
              InProgramFolder(ui::kSetupProgramName));
    // Nothing was stored or pressed before, so closing writes the default caption too.
    EXPECT_EQ(store.Read(settings::kOptionsSection, settings::kSoundKey), "Audio Verification");
    EXPECT_TRUE(desktop.messages.empty());
}

TEST_F(MainWindow, EveryWayOfClosingRecords) {
    const std::vector<std::function<void(config::Form4&)>> closings{
        [](config::Form4& form) { form.mnuSetup.Choose(config::Form4::kCloseItem); },
        [](config::Form4& form) { form.UserCloses(); }, [](config::Form4& form) { form.Unload(); }};
    for (const auto& close : closings) {
        ASSERT_TRUE(store.Save(settings::kPathSection, settings::kSetupKey, ""));
        Open();
        close(*main);
        EXPECT_EQ(store.Read(settings::kPathSection, settings::kSetupKey),
                  InProgramFolder(ui::kSetupProgramName));
    }
}

TEST_F(MainWindow, ProgramInTheRootFolderGetsOneSeparator) {
    // The root folder already ends in a separator, unlike an ordinary folder, so joining must not
    // add another: "/" and a file name give "/name", not "//name".
    const std::string root = testsupport::NativePath("/");
    desktop.programFolder = root;
    Open();
    EXPECT_EQ(main->HelpFile(), root + std::string(config::kHelpFileName));
    main->Command3.Press();
    EXPECT_EQ(store.Read(settings::kPathSection, settings::kSetupKey),
              root + std::string(ui::kSetupProgramName));
}

}  // namespace
}  // namespace config_testing
