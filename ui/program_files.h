#pragma once

#include <string_view>

namespace ui {

// Clipmaven Setup's program file, in the folder of the programs
// (FileSystem::ProgramFolder). The tray program starts it from there at a first
// run and when "Path"/"Setup" names no file; Setup stores its own path so
// made. On Windows, where letter case does not count in file names, it is the
// same file as "Mavconf.exe".
#ifdef _WIN32
inline constexpr std::string_view kSetupProgramName = "mavconf.exe";
#else
inline constexpr std::string_view kSetupProgramName = "mavconf";
#endif

}  // namespace ui
