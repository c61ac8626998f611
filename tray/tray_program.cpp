#include "tray/tray_program.h"

#include "tray/form1.h"

namespace tray {

int RunTrayProgram(ui::Desktop& desktop, settings::SettingsStore& store) {
    Form1 form(desktop, store);
    form.Load();
    if (!form.Loaded()) {
        return 0;
    }
    desktop.RunEventLoop();
    // An event loop that ends without Exit (the session ends) still takes the
    // icon away.
    form.Unload();
    return 0;
}

}  // namespace tray
