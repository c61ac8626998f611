#pragma once

// The texts of the keyboard shortcuts dialog.
#include <string>
#include <string_view>

#include "ui/global_shortcuts.h"

namespace config {

inline constexpr std::string_view kShortcutsCaption = "Keyboard Shortcuts";
inline constexpr std::string_view kShortcutsMenuItem = "&Keyboard Shortcuts...";
inline constexpr std::string_view kMenuShortcutLine = "Open the entry menu:";
inline constexpr std::string_view kCopyShortcutLine = "Copy the highlighted entry:";
inline constexpr std::string_view kNoShortcut = "None";
inline constexpr std::string_view kPressHint =
    "Click a box and press the keys of the new shortcut, or Clear to have none.";
inline constexpr std::string_view kUnusableKey = "This key cannot be used in a shortcut.";
inline constexpr std::string_view kDesktopBindsNotice =
    "This desktop does not let programs set keyboard shortcuts. Bind a key to one of these "
    "commands in the desktop's own keyboard settings: in GNOME, Settings \u203a Keyboard \u203a "
    "Keyboard Shortcuts \u203a Custom Shortcuts; in KDE Plasma, System Settings \u203a "
    "Shortcuts \u203a Custom Shortcuts; in sway, a line \"bindsym Ctrl+Alt+v exec <command>\" "
    "in the sway configuration. The tray program must be running.";

inline std::string UsedElsewhere(std::string_view combination) {
    return std::string(combination) + " is used by another program.";
}
inline std::string WaitingForDesktop(std::string_view combination) {
    return "Waiting for the desktop to bind " + std::string(combination) +
           ": it may ask you to confirm.";
}
inline std::string BoundByDesktop(std::string_view combination) {
    return "The desktop bound " + std::string(combination) + ".";
}
inline std::string BoundOtherKeys(std::string_view combination, std::string_view boundTo) {
    return "The desktop bound " + std::string(boundTo) + " in place of " +
           std::string(combination) + ".";
}
inline std::string RefusedByDesktop(std::string_view combination) {
    return "The desktop did not bind " + std::string(combination) + ".";
}

// What the running tray program found, as the status line beside the
// shortcut says it; where programs take the keys themselves, a taken
// combination needs no word.
inline std::string OutcomeLine(const ui::ShortcutOutcome& outcome, bool desktopAsked) {
    switch (outcome.grab) {
        case ui::ShortcutGrab::UsedByAnotherProgram:
            return UsedElsewhere(outcome.combination);
        case ui::ShortcutGrab::Taken:
            return desktopAsked ? BoundByDesktop(outcome.combination) : std::string();
        case ui::ShortcutGrab::Waiting:
            return WaitingForDesktop(outcome.combination);
        case ui::ShortcutGrab::TakenAs:
            return BoundOtherKeys(outcome.combination, outcome.boundTo);
        case ui::ShortcutGrab::Refused:
            return RefusedByDesktop(outcome.combination);
        case ui::ShortcutGrab::NotPossible:
            break;
    }
    return {};
}
inline std::string AlreadyTheOther(std::string_view combination) {
    return std::string(combination) + " is already the other shortcut.";
}
inline std::string UnreadableStored(std::string_view stored) {
    return "The stored value \"" + std::string(stored) +
           "\" is not a usable shortcut, so none is set.";
}

}  // namespace config
