// The fake desktop's keyboard shortcuts.
#include <algorithm>

#include "tests/support/fake_desktop.h"

namespace fake {

// Plays the system's side of global shortcuts: shortcutRoad decides whether a grab is refused
// outright, left waiting for AnswerShortcut or settled at once, and heldShortcuts then decides
// which presses reach the program.
ui::ShortcutGrab FakeDesktop::GrabShortcut(ui::ShortcutAction action,
                                           const ui::Shortcut& shortcut) {
    // The old combination goes before the outcome is known, so a grab that is refused or left
    // waiting leaves the action holding none.
    heldShortcuts.erase(action);
    if (shortcutRoad == ui::ShortcutRoad::DesktopBinds) {
        return ui::ShortcutGrab::NotPossible;
    }
    const std::string combination = ui::FormatShortcut(shortcut);
    if (shortcutRoad == ui::ShortcutRoad::DesktopAsks) {
        ++shortcutAsks[action];
        return ui::ShortcutGrab::Waiting;
    }
    if (std::ranges::find(shortcutsHeldElsewhere, combination) != shortcutsHeldElsewhere.end()) {
        return ui::ShortcutGrab::UsedByAnotherProgram;
    }
    heldShortcuts[action] = combination;
    return ui::ShortcutGrab::Taken;
}

bool FakeDesktop::AnswerShortcut(ui::ShortcutAction action, const ui::ShortcutOutcome& outcome) {
    if (!shortcutAnswered_) {
        return false;
    }
    // Other outcomes add no combination, yet the listener below still hears of them.
    if (outcome.grab == ui::ShortcutGrab::Taken || outcome.grab == ui::ShortcutGrab::TakenAs) {
        heldShortcuts[action] = outcome.combination;
    }
    shortcutAnswered_(action, outcome);
    return true;
}

bool FakeDesktop::PressShortcut(ui::ShortcutAction action) {
    // With DesktopBinds no grab succeeds, so the press counts without a held combination.
    const bool reaches =
        shortcutRoad == ui::ShortcutRoad::DesktopBinds || heldShortcuts.contains(action);
    if (!reaches || !shortcutPressed_) {
        return false;
    }
    shortcutPressed_(action);
    return true;
}

}  // namespace fake
