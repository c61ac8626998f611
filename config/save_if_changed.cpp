#include "config/save_if_changed.h"

namespace config {

void SaveIfChanged(settings::SettingsAccess& store, std::string_view section, std::string_view key,
                   std::string_view value) {
    // An empty value counts as stored only when the key exists.
    const bool stored =
        value.empty() ? store.Read(section, key, "-").empty() : store.Read(section, key) == value;
    if (!stored) {
        store.Save(section, key, value);
    }
}

}  // namespace config
