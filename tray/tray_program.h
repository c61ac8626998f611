#pragma once

#include "settings/settings_store.h"
#include "ui/desktop.h"

namespace tray {

// Runs the tray program on a desktop with a settings store: creates Form1,
// runs its start-up and then the desktop's events until the program ends.
// Returns the program's exit status.
int RunTrayProgram(ui::Desktop& desktop, settings::SettingsStore& store);

}  // namespace tray
