/*
 * Shows messages under the program's title and reduces a write result to a yes or no on which
 * callers can stop.
 */
#include "config/setup_messages.h"

#include <string>

#include "config/config_texts.h"
#include "ui/message_box.h"

namespace config {

ui::MessageAnswer ShowSetupMessage(ui::Desktop& desktop, std::string_view text,
                                   ui::MessageStyle style) {
    return desktop.ShowMessage(text, style, kProgramTitle);
}

bool ReportIfNotSaved(ui::Desktop& desktop, const settings::WriteResult& result) {
    if (result) {
        return false;
    }
    // Still returns true, so that the caller stops, but shows no box, as the user would otherwise
    // get two messages for one refusal.
    if (result.error().changedElsewhere) {
        return true;
    }
    ShowSetupMessage(desktop, std::string(kNotSaved) + result.error().reason,
                     ui::MessageStyle::Exclamation);
    return true;
}

}  // namespace config
