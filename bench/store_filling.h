#pragma once

#include <stdexcept>
#include <string_view>

#include "settings/settings_batch.h"

namespace benchsupport {

// A save while a benchmark fills its store: a refused one would leave a store
// unlike the one meant to be measured, so the run stops there.
inline void SaveOrStop(settings::SettingsBatch& batch, std::string_view section,
                       std::string_view key, std::string_view value) {
    if (!batch.Save(section, key, value)) {
        throw std::runtime_error("cannot fill the store");
    }
}

}  // namespace benchsupport
