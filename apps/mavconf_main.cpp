// mavconf: the configuration dialog in which the user keeps the entries, the
// highlighted entry and the options of the tray program.
#include "config/config_program.h"
#include "desktop/qt/qt_desktop.h"
#include "settings/settings_store.h"

int main(int argc, char* argv[]) {
    desktop::qt::QtDesktop desktop(argc, argv, "mavconf");
    settings::SettingsStore store;
    return config::RunConfigProgram(desktop, store);
}
