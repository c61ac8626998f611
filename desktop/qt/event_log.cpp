#include "desktop/qt/event_log.h"

#include <cstdlib>
#include <fstream>
#include <string>

namespace desktop::qt {

void LogEvent(std::string_view what, std::string_view detail) {
    const char* path = std::getenv("CLIPMAVEN_EVENT_LOG");
    if (path == nullptr || *path == '\0') {
        return;
    }
    std::ofstream log(path, std::ios::app | std::ios::binary);
    std::string line(what);
    line += ": ";
    for (char c : detail) {
        line += (c == '\n') ? ' ' : c;
    }
    log << line << '\n';
}

}  // namespace desktop::qt
