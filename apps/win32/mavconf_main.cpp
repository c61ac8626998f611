// mavconf: the configuration dialog in which the user keeps the entries, the
// highlighted entry and the options of the tray program.
#include "config/config_program.h"
#include "desktop/win32/win32_api.h"
#include "desktop/win32/win32_desktop.h"
#include "settings/settings_store.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    desktop::win32::Win32Desktop desktop("mavconf");
    settings::SettingsStore store;
    return config::RunConfigProgram(desktop, store);
}
