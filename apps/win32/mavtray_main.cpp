// mavtray: the tray program. Its icon's menu puts the text of an entry's file
// on the clipboard.
#include "desktop/win32/win32_api.h"
#include "desktop/win32/win32_desktop.h"
#include "settings/settings_store.h"
#include "tray/tray_program.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    desktop::win32::Win32Desktop desktop("mavtray");
    settings::SettingsStore store;
    return tray::RunTrayProgram(desktop, store);
}
