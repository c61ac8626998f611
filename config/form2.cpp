// The entry editor's window, its opening and its smaller handlers.
#include "config/form2.h"

#include <optional>
#include <string_view>

#include "config/absolute_path.h"
#include "config/config_texts.h"
#include "config/form3.h"
#include "config/form4.h"
#include "config/placement.h"
#include "config/setup_messages.h"
#include "settings/readings.h"
#include "settings/store_layout.h"
#include "settings/utf8.h"
#include "ui/message_box.h"

namespace config {

namespace {

constexpr int kNameLimit = 40;
const ui::Font kHeadingFont{"Arial", 9, true};
const ui::Color kBlack{0, 0, 0};
const ui::Color kGrey{128, 128, 128};
const ui::Color kWhite{255, 255, 255};

// The text after the first `count` characters; nothing when it is shorter.
std::optional<std::string_view> AfterCharacters(std::string_view text, std::size_t count) {
    const std::optional<std::size_t> at = settings::utf8::OffsetAfterCharacters(text, count);
    if (!at) {
        return std::nullopt;
    }
    return text.substr(*at);
}

}  // namespace

Form2::Form2(Form4& main)
    : ui::Window("Form2"),
      Label2("Label2", {1040, 165, 0, 0}),
      Text1("Text1", {360, 480, 2415, 285}),
      Check1("Check1", {3000, 510, 1000, 255}, "&Highlight"),
      Label3("Label3", {720, 1335, 0, 0}),
      Command3("Command3", {2160, 1260, 1215, 355}, "&Browse"),
      Text2("Text2", {360, 1725, 3495, 285}),
      Shape1("Shape1", {120, 1080, 3975, 1095}, kGrey),
      Shape2("Shape2", {140, 1100, 3975, 1095}, kWhite),
      Command1("Command1", {900, 2385, 1125, 375}, "Save"),
      Command2("Command2", {2220, 2385, 1125, 375}, "Cancel"),
      Label1("Label1", {0, 0, 4335, 40}),
      main_(main) {
    SetCaption(std::string(kProgramTitle));
    Move(0, 0, 4215, 2940);
    SetFrame(ui::FrameStyle::FixedDialog);
    SetShowInTaskbar(false);
    BuildControls();
    ConnectHandlers();
    Open();
}

void Form2::BuildControls() {
    Label2.SetCaption("Menu Name");
    Label2.SetAlignment(ui::TextAlignment::Center);
    Label3.SetCaption("File Path:");
    for (ui::Label* heading : {&Label2, &Label3}) {
        heading->SetAutoSize(true);
        heading->SetTransparent(true);
        heading->SetForeColor(kBlack);
        heading->SetFont(kHeadingFont);
    }
    Text1.SetMaxLength(kNameLimit);
    Command1.SetDefault(true);
    Command2.SetCancel(true);
    Label1.SetBorderSingle(true);

    Add(Text1);
    Add(Check1);
    Add(Text2);
    Add(Command3);
    Add(Command1);
    Add(Command2);
    Add(Label2);
    Add(Label3);
    Add(Shape1);
    Add(Shape2);
    Add(Label1);
}

void Form2::ConnectHandlers() {
    Check1.Click.Connect([this] { Check1_Click(); });
    // Typing into a field that just got the focus replaces its text.
    Text1.GotFocus.Connect([this] { Text1.SelectAll(); });
    Text2.GotFocus.Connect([this] { Text2.SelectAll(); });
    Command1.Click.Connect([this] { Command1_Click(); });
    Command2.Click.Connect([this] { Command2_Click(); });
    Command3.Click.Connect([this] { Command3_Click(); });
}

// Beside the main window, 400 twips right of and above it.
void Form2::Open() {
    MoveWindow(main_.Desktop(), *this, main_.Left() + 400, main_.Top() - 400);
    SetIcon(main_.Icon());
    PointAtButton(main_.Desktop(), *this, Command1, kDialogFrameOffset);
    highlightOnOpen_ = false;
    if (main_.EditIndex == 0) {
        return;
    }
    CheckIfHighlighted();
    highlightOnOpen_ = Check1.Checked();
}

void Form2::CheckIfHighlighted() {
    const std::string stored =
        main_.Store().Read(settings::kHighlightSection, settings::kNumberKey);
    // A text that is not a number names no entry.
    if (stored.empty() || !settings::IsWholeNumber16(stored)) {
        return;
    }
    if (settings::WholeText16(stored) == main_.EditIndex - 1) {
        Check1.SetChecked(true);
    }
}

// In an editor opened for the highlighted entry, unchecking the box while the
// name field holds that entry's name clears the stored highlight at once; it
// stays cleared when the editor is cancelled. Checking the box again in the
// same opening puts back what the unchecking cleared. The rule leaves alone
// the highlight of an entry that the editor was not opened for, even when the
// name field holds its name.
void Form2::Check1_Click() {
    if (!highlightOnOpen_) {
        return;
    }
    if (Check1.Checked()) {
        RestoreClearedHighlight();
        return;
    }
    const std::optional<std::string_view> highlighted =
        AfterCharacters(main_.Label3.Caption(), kHighlightPrefix.size());
    if (!highlighted || Text1.Text() != *highlighted) {
        return;
    }
    const std::string stored =
        main_.Store().Read(settings::kHighlightSection, settings::kNumberKey);
    if (!ReportIfNotSaved(main_.Desktop(), main_.SaveSetting(settings::kHighlightSection,
                                                             settings::kNumberKey, ""))) {
        clearedHighlight_ = stored;
    }
}

void Form2::RestoreClearedHighlight() {
    if (!clearedHighlight_) {
        return;
    }
    if (!ReportIfNotSaved(main_.Desktop(),
                          main_.SaveSetting(settings::kHighlightSection, settings::kNumberKey,
                                            *clearedHighlight_))) {
        clearedHighlight_.reset();
    }
}

void Form2::Command3_Click() {
    Form3 chooser(main_, *this);
    main_.Desktop().ShowModal(chooser);
}

void Form2::Command2_Click() {
    Unload();
}

void Form2::Command1_Click() {
    if (FieldsPass()) {
        SaveEntry();
    }
}

bool Form2::FieldsPass() {
    ui::Desktop& desktop = main_.Desktop();
    if (Text1.Text().empty()) {
        ShowSetupMessage(desktop, kMissingName, ui::MessageStyle::Information);
        SetFocus(Text1);
        return false;
    }
    // A relative path is stored as the file it names from here: the tray
    // program, started elsewhere, must find the same file.
    const std::string path = AbsolutePath(desktop.Files().CurrentFolder(), Text2.Text());
    if (!desktop.Files().FileExists(path)) {
        ShowSetupMessage(desktop, kMissingPath, ui::MessageStyle::Information);
        SetFocus(Text2);
        return false;
    }
    if (path != Text2.Text()) {
        Text2.SetText(path);
    }
    return true;
}

}  // namespace config
