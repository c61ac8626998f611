#include "config/setup_messages.h"

#include <string>

#include "config/config_texts.h"
#include "ui/message_box.h"

namespace config {

int ShowSetupMessage(ui::Desktop& desktop, std::string_view text, int style) {
    return desktop.ShowMessage(text, style, kProgramTitle);
}

bool ReportIfNotSaved(ui::Desktop& desktop, const settings::WriteResult& result) {
    if (result) {
        return false;
    }
    if (result.error().changedElsewhere) {
        return true;
    }
    ShowSetupMessage(desktop, std::string(kNotSaved) + result.error().reason,
                     ui::kStyleExclamation);
    return true;
}

}  // namespace config
