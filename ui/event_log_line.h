#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ui/message_box.h"

namespace ui {

// The lines of the diagnostic event log that the desktop layers write for
// the end-to-end tests (when CLIPMAVEN_EVENT_LOG names a file): one line per
// message box and per notification-icon call, ending in a line feed; line
// breaks inside the texts become blanks.
std::string MessageEventLine(MessageStyle style, std::string_view title, std::string_view text);
std::string NotifyIconEventLine(std::uint32_t message, std::string_view tip);

}  // namespace ui
