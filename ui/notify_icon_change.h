#pragma once

#include "ui/notify_icon_data.h"

namespace ui {

// Applies a kNimModify record to the record kept for its icon: the message,
// the icon and the tip change only where the change's flags name them, and
// the kept flags gain the change's, so a field once given stays given.
void ApplyIconChange(NotifyIconData& kept, const NotifyIconData& change);

}  // namespace ui
