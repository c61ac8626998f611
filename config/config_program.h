#pragma once

#include "settings/settings_store.h"
#include "ui/desktop.h"

namespace config {

// Runs the configuration program: opens the main window and shows it until
// it closes. Returns the program's exit status.
int RunConfigProgram(ui::Desktop& desktop, settings::SettingsStore& store);

}  // namespace config
