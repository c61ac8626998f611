// The keyboard shortcuts: one opens the entry menu, the other copies the
// highlighted entry. They follow the store like the entry menu does, and
// the tray program leaves word of what it could take for Setup to show.
#include <array>

#include "settings/readings.h"
#include "settings/store_layout.h"
#include "tray/form1.h"
#include "tray/tray_texts.h"

namespace tray {

namespace {

constexpr std::array<ui::ShortcutAction, 2> kActions = {ui::ShortcutAction::OpenEntryMenu,
                                                        ui::ShortcutAction::CopyHighlighted};

std::string_view KeyOf(ui::ShortcutAction action) {
    return action == ui::ShortcutAction::OpenEntryMenu ? settings::kMenuShortcutKey
                                                       : settings::kCopyShortcutKey;
}

std::optional<ui::ShortcutOutcome>& OutcomeIn(ui::ShortcutReport& report,
                                              ui::ShortcutAction action) {
    return action == ui::ShortcutAction::OpenEntryMenu ? report.menu : report.copy;
}

// What is not asked again at a change of the store. Where the desktop is
// asked, it asks the user, so its answer stands until the combination
// changes; a grab refused by the session may succeed another time.
bool Settled(ui::ShortcutGrab grab) {
    return grab != ui::ShortcutGrab::UsedByAnotherProgram && grab != ui::ShortcutGrab::NotPossible;
}

}  // namespace

void Form1::StartShortcuts() {
    desktop_.OnShortcut([this](ui::ShortcutAction action) { ShortcutPressed(action); });
    desktop_.OnShortcutOutcome(
        [this](ui::ShortcutAction action, const ui::ShortcutOutcome& outcome) {
            ShortcutAnswered(action, outcome);
        });
    // A report left by an earlier run says nothing about this one.
    if (!desktop_.ReadShortcutReport().empty()) {
        desktop_.WriteShortcutReport({});
    }
    ApplyShortcuts();
}

// A combination already held is kept as it is, so a store change elsewhere
// never leaves a shortcut unheld for a moment; one that could not be taken
// is tried again at every change of the store.
void Form1::ApplyShortcuts() {
    ui::ShortcutReport report = shortcutReport_;
    for (ui::ShortcutAction action : kActions) {
        const ui::StoredShortcut stored = ui::ReadStoredShortcut(
            store_.Read(settings::kOptionsSection, KeyOf(action)), ui::NativeShortcutRules());
        std::optional<ui::ShortcutOutcome>& outcome = OutcomeIn(report, action);
        if (stored.state != ui::StoredShortcut::State::Set) {
            if (outcome) {
                desktop_.ReleaseShortcut(action);
                outcome.reset();
            }
            continue;
        }
        const std::string combination = ui::FormatShortcut(stored.shortcut);
        if (outcome && outcome->combination == combination && Settled(outcome->grab)) {
            continue;
        }
        outcome = ui::ShortcutOutcome{combination, desktop_.GrabShortcut(action, stored.shortcut)};
    }
    if (report != shortcutReport_) {
        shortcutReport_ = report;
        desktop_.WriteShortcutReport(ui::FormatShortcutReport(report));
    }
}

// The desktop's answer counts for the combination it was asked for, as long
// as that is still the one the store holds.
void Form1::ShortcutAnswered(ui::ShortcutAction action, const ui::ShortcutOutcome& outcome) {
    std::optional<ui::ShortcutOutcome>& held = OutcomeIn(shortcutReport_, action);
    if (!held || held->combination != outcome.combination || *held == outcome) {
        return;
    }
    held = outcome;
    desktop_.WriteShortcutReport(ui::FormatShortcutReport(shortcutReport_));
}

// A press while a menu is open, or while Setup runs, does what a click on the
// icon does then: nothing.
void Form1::ShortcutPressed(ui::ShortcutAction action) {
    if (popupOpen_ || setupRunning_ || !Loaded()) {
        return;
    }
    if (action == ui::ShortcutAction::OpenEntryMenu) {
        OpenEntryMenuByKeyboard();
    } else {
        CopyHighlightedEntry();
    }
}

// The keyboard needs no pause: the pause lets a mouse button's release pass
// before the menu opens.
void Form1::OpenEntryMenuByKeyboard() {
    desktop_.SetForegroundWindow(*this);
    if (const std::optional<ui::Point> pointer = desktop_.CursorPos()) {
        const ui::ScreenInfo screen = desktop_.Screen();
        Move(pointer->x * screen.twipsPerPixelX, pointer->y * screen.twipsPerPixelY);
    }
    ShowEntryMenu(ui::PopupFlags::ByKeyboard);
}

// The highlighted entry is copied as if it were chosen from the entry menu.
void Form1::CopyHighlightedEntry() {
    RebuildIfStoreChanged();
    const std::string highlight = store_.Read(settings::kHighlightSection, settings::kNumberKey);
    const int index = highlight.empty() ? 0 : settings::WholeText16(highlight) + 1;
    const ui::MenuItem* item = index >= 1 ? mnuFile.FindItem(index) : nullptr;
    if (!item || !item->Visible()) {
        ShowMessage(kNoHighlightedEntry, ui::MessageStyle::Exclamation);
        return;
    }
    mnuFileArray_Click(index);
}

}  // namespace tray
