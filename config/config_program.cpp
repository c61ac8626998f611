#include "config/config_program.h"

#include "config/form4.h"

namespace config {

int RunConfigProgram(ui::Desktop& desktop, settings::SettingsStore& store) {
    Form4 form(desktop, store);
    form.Load();
    desktop.ShowModal(form);
    return 0;
}

}  // namespace config
