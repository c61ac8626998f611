#pragma once

#include <string_view>

namespace desktop::qt {

// A diagnostic record of what the program shows, for the end-to-end tests:
// when CLIPMAVEN_EVENT_LOG names a file, one line per message box and per
// tray icon change is appended to it. Without it nothing is written.
void LogEvent(std::string_view line);

}  // namespace desktop::qt
