#pragma once

#include <string_view>

#include "settings/store_layout.h"

namespace config {

// The title of the configuration program's windows and message boxes.
inline constexpr std::string_view kProgramTitle = "Clipmaven Setup";
// Around the place of the lock file that could not be made.
inline constexpr std::string_view kUnguardedBefore =
    "Clipmaven Setup cannot make sure that it runs only once: its lock file ";
inline constexpr std::string_view kUnguardedAfter =
    " cannot be made. Two Setup windows could undo each other's changes, so Setup does not "
    "open. Its folders must be yours, and only you may write to them.";

inline constexpr std::string_view kMissingName = "You must enter a name for the program.";
inline constexpr std::string_view kMissingPath = "The specified path does not exist.";
inline constexpr std::string_view kNotSaved = "The settings could not be saved: ";
inline constexpr std::string_view kChangedElsewhere =
    "The menu entries were changed elsewhere (another Setup window, another program or a hand "
    "edit). The list now shows them as they are stored; nothing was saved.";
inline constexpr std::string_view kMenuFull =
    "The menu cannot hold any more entries. Remove an entry before you add another one.";

// The two captions of the audio verification toggle, which are also the
// values that it stores in "Options"/"Sound".
inline constexpr std::string_view kAudioOn = settings::kAudioVerification;
inline constexpr std::string_view kAudioOff = settings::kNoAudioVerification;

inline constexpr std::string_view kCountPrefix = "Menu Count: ";
inline constexpr std::string_view kHighlightPrefix = "Highlight: ";
inline constexpr std::string_view kNoHighlight = "Highlight: None";

// The help page, beside the program's own file. It is the same on every
// platform and opens in the desktop's viewer for it.
inline constexpr std::string_view kHelpFileName = "clipmaven-help.html";

}  // namespace config
