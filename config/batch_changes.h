#pragma once

#include <string_view>

#include "settings/settings_batch.h"

namespace config {

// The changes of Setup's batches, which are all begun with
// OnRefusal::kCommitNothing: such a batch keeps the first change it refuses,
// and its Commit then writes nothing and reports that refusal. So the result
// of a single change is left to the Commit, which every caller checks.
inline void SaveInBatch(settings::SettingsBatch& changes, std::string_view section,
                        std::string_view key, std::string_view value) {
    static_cast<void>(changes.Save(section, key, value));
}

inline void DeleteInBatch(settings::SettingsBatch& changes, std::string_view section) {
    static_cast<void>(changes.DeleteSection(section));
}

}  // namespace config
