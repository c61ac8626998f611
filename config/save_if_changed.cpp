#include "config/save_if_changed.h"

#include "config/batch_changes.h"

namespace config {

void SaveIfChanged(settings::SettingsBatch& store, std::string_view section, std::string_view key,
                   std::string_view value) {
    // An empty value counts as stored only when the key exists.
    const bool stored =
        value.empty() ? store.Read(section, key, "-").empty() : store.Read(section, key) == value;
    if (!stored) {
        SaveInBatch(store, section, key, value);
    }
}

}  // namespace config
