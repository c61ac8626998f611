#include "config/form7.h"

#include "config/form4.h"
#include "config/placement.h"
#include "config/setup_messages.h"
#include "config/shortcut_texts.h"
#include "settings/store_layout.h"

namespace config {

namespace {

constexpr double kWidth = 6240;
constexpr double kRowHeight = 1140;
constexpr double kRowsTop = 900;

std::string_view KeyOf(int row) {
    return row == 0 ? settings::kMenuShortcutKey : settings::kCopyShortcutKey;
}

const std::optional<ui::ShortcutOutcome>& OutcomeOf(const ui::ShortcutReport& report, int row) {
    return row == 0 ? report.menu : report.copy;
}

Form7::Row MakeRow(int row) {
    const double top = kRowsTop + row * kRowHeight;
    const std::string n = std::to_string(row + 1);
    return {
        ui::Label("Title" + n, {240, top + 45, 2340, 255}),
        ui::ShortcutBox("Keys" + n, {2640, top, 2160, 345}),
        ui::Button("Clear" + n, {4920, top, 1080, 345}, row == 0 ? "C&lear" : "Clea&r"),
        ui::Label("Status" + n, {240, top + 420, 5760, 450}),
        ui::Label("Command" + n, {240, top + 300, 4560, 720}),
        ui::Button("CopyCommand" + n, {4920, top + 300, 1080, 345}, row == 0 ? "C&opy" : "Co&py")};
}

}  // namespace

Form7::Form7(Form4& main)
    : ui::Window("Form7"),
      Notice("Notice", {240, 180, 5760, 660}),
      Command1("Command1", {4905, kRowsTop + 2 * kRowHeight + 60, 1095, 375}, "&Close"),
      main_(main),
      rows_{MakeRow(0), MakeRow(1)} {
    SetCaption(std::string(kShortcutsCaption));
    Move(2805, 1980, kWidth, kRowsTop + 2 * kRowHeight + 960);
    SetFrame(ui::FrameStyle::FixedDialog);
    SetShowInTaskbar(false);
    Command1.SetDefault(true);
    Command1.SetCancel(true);
    Command1.Click.Connect([this] { Unload(); });
    Add(Notice);
    BuildRow(0);
    BuildRow(1);
    Add(Command1);
    Open();
}

ui::ShortcutAction Form7::ActionOf(int row) {
    return row == 0 ? ui::ShortcutAction::OpenEntryMenu : ui::ShortcutAction::CopyHighlighted;
}

void Form7::BuildRow(int row) {
    Row& r = rows_[row];
    r.Title.SetCaption(std::string(row == 0 ? kMenuShortcutLine : kCopyShortcutLine));
    r.Title.SetTransparent(true);
    r.Status.SetTransparent(true);
    r.Status.SetForeColor({128, 0, 0});
    r.Command.SetTransparent(true);
    r.Keys.Pressed.Connect(
        [this, row](const ui::Shortcut& shortcut) { KeysPressed(row, shortcut); });
    r.Clear.Click.Connect([this, row] { ClearPressed(row); });
    r.CopyCommand.Click.Connect([this, row] {
        main_.Desktop().SetClipboardText(
            std::make_shared<const std::string>(ui::DesktopBindingCommand(ActionOf(row))));
    });
    for (ui::Control* control :
         {static_cast<ui::Control*>(&r.Title), static_cast<ui::Control*>(&r.Keys),
          static_cast<ui::Control*>(&r.Clear), static_cast<ui::Control*>(&r.Status),
          static_cast<ui::Control*>(&r.Command), static_cast<ui::Control*>(&r.CopyCommand)}) {
        Add(*control);
    }
}

void Form7::Open() {
    SetIcon(main_.Icon());
    const ui::ShortcutRoad road = main_.Desktop().GlobalShortcutRoad();
    desktopBinds_ = road == ui::ShortcutRoad::DesktopBinds;
    desktopAsks_ = road == ui::ShortcutRoad::DesktopAsks;
    if (desktopBinds_) {
        ShowBindingCommands();
    } else {
        Notice.SetCaption(std::string(kPressHint));
        const ui::ShortcutReport report =
            ui::ParseShortcutReport(main_.Desktop().ReadShortcutReport());
        for (int row = 0; row < 2; ++row) {
            rows_[row].Command.SetVisible(false);
            rows_[row].CopyCommand.SetVisible(false);
            ShowStored(row, report);
        }
    }
    Notice.SetTransparent(true);
    MoveWindow(main_.Desktop(), *this, main_.Left() + 600, main_.Top() - 200);
    PointAtButton(main_.Desktop(), *this, Command1, kDialogFrameOffset);
}

void Form7::ReportChanged() {
    if (desktopBinds_) {
        return;
    }
    const ui::ShortcutReport report = ui::ParseShortcutReport(main_.Desktop().ReadShortcutReport());
    for (int row = 0; row < 2; ++row) {
        ShowStored(row, report);
    }
}

// A stored combination that another program holds says so, as far as the
// running tray program has found; one that cannot be read shows as none.
void Form7::ShowStored(int row, const ui::ShortcutReport& report) {
    Row& r = rows_[row];
    const std::string stored = main_.Store().Read(settings::kOptionsSection, KeyOf(row));
    const ui::StoredShortcut shortcut = ui::ReadStoredShortcut(stored, ui::NativeShortcutRules());
    r.Status.SetCaption({});
    switch (shortcut.state) {
        case ui::StoredShortcut::State::None:
            r.Keys.SetCaption(std::string(kNoShortcut));
            break;
        case ui::StoredShortcut::State::Unreadable:
            r.Keys.SetCaption(std::string(kNoShortcut));
            r.Status.SetCaption(UnreadableStored(stored));
            break;
        case ui::StoredShortcut::State::Set: {
            const std::string combination = ui::FormatShortcut(shortcut.shortcut);
            r.Keys.SetCaption(combination);
            const std::optional<ui::ShortcutOutcome>& outcome = OutcomeOf(report, row);
            if (outcome && outcome->combination == combination) {
                r.Status.SetCaption(OutcomeLine(*outcome, desktopAsks_));
            }
            break;
        }
    }
}

void Form7::ShowBindingCommands() {
    Notice.SetCaption(std::string(kDesktopBindsNotice));
    Notice.Move(240, 180, 5760, 900);
    for (int row = 0; row < 2; ++row) {
        Row& r = rows_[row];
        const double top = kRowsTop + 300 + row * kRowHeight;
        r.Title.Move(240, top, 5760, 255);
        r.Command.Move(240, top + 300, 4560, 720);
        r.CopyCommand.Move(4920, top + 300, 1080, 345);
        r.Command.SetCaption(ui::DesktopBindingCommand(ActionOf(row)));
        r.Keys.SetVisible(false);
        r.Clear.SetVisible(false);
        r.Status.SetVisible(false);
    }
    Move(Left(), Top(), Width(), Height() + 300);
    Command1.Move(Command1.Place().left, Command1.Place().top + 300);
}

void Form7::KeysPressed(int row, const ui::Shortcut& shortcut) {
    Row& r = rows_[row];
    if (shortcut.key.empty()) {
        r.Status.SetCaption(std::string(kUnusableKey));
        return;
    }
    if (const std::optional<std::string> refusal =
            ui::RefusalOf(shortcut, ui::NativeShortcutRules())) {
        r.Status.SetCaption(*refusal);
        return;
    }
    const std::string combination = ui::FormatShortcut(shortcut);
    if (rows_[1 - row].Keys.Caption() == combination) {
        r.Status.SetCaption(AlreadyTheOther(combination));
        return;
    }
    if (Store(row, combination)) {
        r.Keys.SetCaption(combination);
        r.Status.SetCaption({});
    }
}

// Nothing is written where no shortcut is stored already.
void Form7::ClearPressed(int row) {
    Row& r = rows_[row];
    const std::string stored = main_.Store().Read(settings::kOptionsSection, KeyOf(row));
    if (stored.empty() || Store(row, {})) {
        r.Keys.SetCaption(std::string(kNoShortcut));
        r.Status.SetCaption({});
    }
}

bool Form7::Store(int row, const std::string& value) {
    return !ReportIfNotSaved(main_.Desktop(),
                             main_.SaveSetting(settings::kOptionsSection, KeyOf(row), value));
}

}  // namespace config
