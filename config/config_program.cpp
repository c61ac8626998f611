#include "config/config_program.h"

#include "config/config_texts.h"
#include "config/form4.h"

namespace config {

// One Setup window per user: a second start brings the open one forward and
// ends, so two windows never work on two views of the same entries. Where
// no guard can be made, Setup says so and does not open rather than risk it.
int RunConfigProgram(ui::Desktop& desktop, settings::SettingsStore& store) {
    if (desktop.AnotherInstanceRunning()) {
        desktop.BringOtherInstanceForward();
        return 0;
    }
    if (const std::optional<std::string> place = desktop.MissingInstanceGuard()) {
        desktop.ShowMessage(std::string(kUnguardedBefore) + *place + std::string(kUnguardedAfter),
                            ui::MessageStyle::Exclamation, kProgramTitle);
        return 0;
    }
    Form4 form(desktop, store);
    form.Load();
    desktop.ShowModal(form);
    return 0;
}

}  // namespace config
