#pragma once

#include "settings/settings_access.h"
#include "settings/settings_batch.h"

namespace config {

// True when one of entries 1 to count has no name: its section is missing
// (a count larger than the entries stored) or its name is empty. The tray
// program's entry menu ends at such an entry, and the sorted list would put
// it first.
bool HasNamelessEntries(const settings::SettingsAccess& store, int count);

// Drops the nameless entries among 1 to count: the later entries move down,
// the freed sections are deleted, the count is stored anew and the stored
// highlight keeps naming its entry (or none, when its entry was dropped).
// Returns the new count. Sections beyond count are not touched.
int DropNamelessEntries(settings::SettingsBatch& store, int count);

}  // namespace config
