#include "config/stored_order.h"

#include <string>

#include "config/batch_changes.h"
#include "config/sort_stored_entries.h"
#include "settings/readings.h"
#include "settings/store_layout.h"
#include "ui/name_order.h"

namespace config {

// Compares neighbours, with the path deciding between equal names. Identical entries count as in
// order, and so does a list of one entry or none.
bool StoredInListOrder(const settings::SettingsAccess& store, int count) {
    std::string previousName;
    std::string previousPath;
    for (int n = 1; n <= count; ++n) {
        const std::string section = settings::TextSection(n);
        std::string name = store.Read(section, settings::kNameKey);
        std::string path = store.Read(section, settings::kPathKey);
        if (n > 1 && ui::CompareNames(previousName, name, previousPath, path) > 0) {
            return false;
        }
        previousName = std::move(name);
        previousPath = std::move(path);
    }
    return true;
}

void SortKeepingHighlight(settings::SettingsBatch& store, ui::ListBox& workList, int count) {
    const std::string stored = store.Read(settings::kHighlightSection, settings::kNumberKey);
    const int highlight = settings::IsWholeNumber16(stored) ? settings::WholeText16(stored) : -1;
    const bool names_an_entry = !stored.empty() && highlight >= 0 && highlight < count;
    std::string name;
    std::string path;
    if (names_an_entry) {
        name = store.Read(settings::TextSection(highlight + 1), settings::kNameKey);
        path = store.Read(settings::TextSection(highlight + 1), settings::kPathKey);
    }
    SortStoredEntries(store, workList, count);
    if (!names_an_entry) {
        return;
    }
    for (int position = 0; position < workList.ListCount(); ++position) {
        if (workList.List(position) == name && workList.TieBreak(position) == path) {
            if (position != highlight) {
                SaveInBatch(store, settings::kHighlightSection, settings::kNumberKey,
                            settings::Decimal(position));
            }
            return;
        }
    }
}

}  // namespace config
