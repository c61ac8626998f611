#pragma once

// The texts of the keyboard shortcuts dialog.
#include <string>
#include <string_view>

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
inline std::string AlreadyTheOther(std::string_view combination) {
    return std::string(combination) + " is already the other shortcut.";
}
inline std::string UnreadableStored(std::string_view stored) {
    return "The stored value \"" + std::string(stored) +
           "\" is not a usable shortcut, so none is set.";
}

}  // namespace config
