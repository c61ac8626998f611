#pragma once

#include <filesystem>
#include <string_view>

#include "settings/settings_access.h"

namespace settings {

// Keeps the content of a damaged settings file in a new file beside it,
// named after the file with ".corrupt-" and the time (UTC) appended, e.g.
// "settings.ini.corrupt-20240131-235959" (with "-2", "-3", ... when taken).
WriteResult KeepDamagedCopy(const std::filesystem::path& file, std::string_view content);

}  // namespace settings
