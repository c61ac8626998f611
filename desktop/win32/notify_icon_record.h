#pragma once

#include <optional>

#include "desktop/win32/win32_api.h"
#include "ui/notify_icon_data.h"

namespace desktop::win32 {

// The platform's notification-icon record for the programs' own 88-byte
// record, field by field: the first form of the record (its 64-character
// tip), which on a 64-bit build is larger than 88 bytes since the window and
// icon handles are 64 bits wide there. The window and icon are the real
// handles that the record's 32-bit numbers stand for; the tip, UTF-8 in the
// record, is cut to what the field holds. None for a record of another form
// (cbSize other than 88).
std::optional<NOTIFYICONDATAW> PlatformIconRecord(const ui::NotifyIconData& record, HWND owner,
                                                  HICON icon);

}  // namespace desktop::win32
