#pragma once

#include <string_view>

#include "settings/settings_access.h"

namespace config {

// Stores a value unless the key holds it already.
void SaveIfChanged(settings::SettingsAccess& store, std::string_view section, std::string_view key,
                   std::string_view value);

}  // namespace config
