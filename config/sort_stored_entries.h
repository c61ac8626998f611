#pragma once

#include "settings/settings_batch.h"
#include "ui/list_box.h"

namespace config {

// Rewrites entries 1 to count in the one name order, through the sorted work
// list. Each work item keeps its entry's name as its text and the entry's
// path as its tie-break, so that the work list sorts exactly as the main
// window's list does and every name and path comes back whole, whatever
// characters it holds. Only values that change are written.
void SortStoredEntries(settings::SettingsBatch& store, ui::ListBox& workList, int count);

}  // namespace config
