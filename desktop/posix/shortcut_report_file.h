#pragma once

#include <string>

namespace posix {

// The tray program's report on its keyboard shortcuts for Setup:
// "~/.local/state/clipmaven/shortcuts", beside the instance lock, in a
// folder of the user's alone. Replaced whole, so a reader never sees half
// of it; an empty text removes it.
void WriteShortcutReportFile(const std::string& text);
// The empty text when there is none.
std::string ReadShortcutReportFile();
// The folder of the report; empty when there is no home folder.
std::string ShortcutReportFolder();

}  // namespace posix
