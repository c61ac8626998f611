#pragma once

#include <string_view>

namespace tray {

// The title of every message box of the tray program.
inline constexpr std::string_view kProgramTitle = "Clipmaven";
// The tip of the tray icon.
inline constexpr std::string_view kIconTip = "Clipmaven";

inline constexpr std::string_view kAlreadyRunning = "Clipmaven is already running!";
// Around the place of the lock file that could not be made.
inline constexpr std::string_view kUnguardedBefore =
    "Clipmaven cannot tell whether it is already running: its lock file ";
inline constexpr std::string_view kUnguardedAfter =
    " cannot be made. Its folders must be yours, and only you may write to them. Clipmaven runs "
    "anyway; start it only once.";
inline constexpr std::string_view kRunSetupFirst =
    "You must run the Clipmaven Setup program first.";
inline constexpr std::string_view kPathNotFound = "Path not found!";
inline constexpr std::string_view kNotValidTextFile = " is not a valid text file.";
// After the upper-cased path of a file whose text does not fit in memory.
inline constexpr std::string_view kTooLargeToCopy = " is too large to put on the clipboard.";
inline constexpr std::string_view kSetupNotFound = "Cannot find the Clipmaven Setup program";
inline constexpr std::string_view kExitQuestion = "Exit Clipmaven?";

// The chosen entry's name is no longer borne by one stored entry alone.
inline constexpr std::string_view kEntriesChanged =
    "The menu entries were changed elsewhere. The menu now shows the stored entries: please "
    "choose the entry again.";

// The copy shortcut was pressed while no entry of the menu is highlighted.
inline constexpr std::string_view kNoHighlightedEntry =
    "No entry is highlighted. Choose the entry to copy with the shortcut in Clipmaven Setup.";

// Shown in the entry menu while it holds no entry.
inline constexpr std::string_view kNoEntriesNotice = "(No entries \u2014 choose Setup to add some)";

}  // namespace tray
