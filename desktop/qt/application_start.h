#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "desktop/qt/session_platform.h"

class QApplication;

namespace desktop::qt {

// The one line a program prints when it finds no graphical desktop to run
// on, or nothing when the session names a display or a Qt platform (whether
// that can be reached shows only when Qt connects to it).
std::optional<std::string> MissingDesktopLine(std::string_view programName,
                                              const SessionDisplays& session);

// The line for a session whose display Qt could not connect to.
std::string UnreachableDesktopLine(std::string_view programName, const SessionDisplays& session);

// Creates the application object on the session's preferred platform. Where
// there is no graphical desktop, or Qt cannot reach it, the program ends with
// one line on stderr and exit status 1, instead of Qt's abort.
std::unique_ptr<QApplication> StartApplication(int& argc, char** argv,
                                               std::string_view programName);

}  // namespace desktop::qt
