#pragma once

#include "settings/settings_access.h"
#include "settings/settings_batch.h"
#include "ui/list_box.h"

namespace config {

// True when entries 1 to count stand in the one name order, as the main
// window lists them (equal names by their paths).
bool StoredInListOrder(const settings::SettingsAccess& store, int count);

// Rewrites entries 1 to count in that order (SortStoredEntries) and moves the
// stored highlight with its entry.
void SortKeepingHighlight(settings::SettingsBatch& store, ui::ListBox& workList, int count);

}  // namespace config
