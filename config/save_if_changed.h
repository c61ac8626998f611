#pragma once

#include <string_view>

#include "settings/settings_batch.h"

namespace config {

// Stores a value unless the key holds it already; a refusal is left to the
// batch's Commit.
void SaveIfChanged(settings::SettingsBatch& store, std::string_view section, std::string_view key,
                   std::string_view value);

}  // namespace config
