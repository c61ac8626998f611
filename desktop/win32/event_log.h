#pragma once

#include <string_view>

namespace desktop::win32 {

// A test mode: when the environment variable CLIPMAVEN_EVENT_LOG names a
// file, each call appends one line "what: detail" to it (line breaks in the
// detail become blanks), so that a test can wait for what the program shows.
// Without the variable nothing is written.
void LogEvent(std::string_view what, std::string_view detail);

}  // namespace desktop::win32
