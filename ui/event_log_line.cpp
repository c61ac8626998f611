/*
 * Builds log lines as a heading, a colon and a detail text, through one shared helper.
 */
#include "ui/event_log_line.h"

namespace ui {

namespace {

std::string Line(std::string what, std::string_view detail) {
    what += ": ";
    for (const char c : detail) {
        // Replaces character by character, so a carriage return with a line feed leaves two
        // blanks.
        what += (c == '\n' || c == '\r') ? ' ' : c;
    }
    what += '\n';
    return what;
}

}  // namespace

std::string MessageEventLine(MessageStyle style, std::string_view title, std::string_view text) {
    return Line("message " + std::to_string(static_cast<int>(style)) + " " + std::string(title),
                text);
}

std::string NotifyIconEventLine(std::uint32_t message, std::string_view tip) {
    return Line("notify icon " + std::to_string(message), tip);
}

}  // namespace ui
