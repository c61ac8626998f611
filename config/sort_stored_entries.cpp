#include "config/sort_stored_entries.h"

#include <string>

#include "config/save_if_changed.h"
#include "settings/readings.h"
#include "settings/store_layout.h"

namespace config {

void SortStoredEntries(settings::SettingsBatch& store, ui::ListBox& workList, int count) {
    workList.Clear();
    for (int n = 1; n <= count; ++n) {
        const std::string section = settings::TextSection(n);
        workList.AddItem(store.Read(section, settings::kNameKey),
                         store.Read(section, settings::kPathKey));
    }
    for (int position = 0; position < workList.ListCount(); ++position) {
        const std::string section = settings::TextSection(position + 1);
        SaveIfChanged(store, section, settings::kNameKey, workList.List(position));
        SaveIfChanged(store, section, settings::kPathKey, workList.TieBreak(position));
    }
}

}  // namespace config
