#pragma once

#include <string_view>

#include "settings/settings_access.h"
#include "ui/desktop.h"

namespace config {

// A message box with the configuration program's title; returns the answer.
ui::MessageAnswer ShowSetupMessage(ui::Desktop& desktop, std::string_view text,
                                   ui::MessageStyle style);

// Tells the user when a write to the settings store failed; true when it did.
// A write refused because the store changed elsewhere is told of where that
// is found (Form4::ShowStoreChangedElsewhere), not here.
bool ReportIfNotSaved(ui::Desktop& desktop, const settings::WriteResult& result);

}  // namespace config
