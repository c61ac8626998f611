// mavtray: the tray program. Its icon's menu puts the text of an entry's file
// on the clipboard.
#include "desktop/qt/qt_desktop.h"
#include "settings/settings_store.h"
#include "tray/tray_program.h"

int main(int argc, char* argv[]) {
    desktop::qt::QtDesktop desktop(argc, argv, "mavtray");
    settings::SettingsStore store;
    return tray::RunTrayProgram(desktop, store);
}
