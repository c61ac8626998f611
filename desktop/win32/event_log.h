#pragma once

#include <string_view>

namespace desktop::win32 {

// A test mode: when the environment variable CLIPMAVEN_EVENT_LOG names a
// file, each call appends a line (made by ui/event_log_line.h) to it, so that
// a test can wait for what the program shows. Without the variable nothing is
// written.
void LogEvent(std::string_view line);

}  // namespace desktop::win32
