/*
 * Appends text to the file that an environment variable names, opening and closing that file on
 * each call.
 */
#include "desktop/qt/event_log.h"

#include <cstdlib>
#include <fstream>
#include <string>

namespace desktop::qt {

void LogEvent(std::string_view line) {
    const char* path = std::getenv("CLIPMAVEN_EVENT_LOG");
    if (path == nullptr || *path == '\0') {
        return;
    }
    std::ofstream log(path, std::ios::app | std::ios::binary);
    // Written as given: the line break has to be part of the caller's text.
    log << line;
}

}  // namespace desktop::qt
