#pragma once

#include <string_view>

#include "desktop/win32/win32_api.h"
#include "ui/message_box.h"

namespace desktop::win32 {

// A modal message box with the programs' style (whose numbers are the
// platform's own MB_ values) and title, over `owner` (none: over no window).
// Returns the button pressed.
ui::MessageAnswer RunMessageBox(std::string_view text, ui::MessageStyle style,
                                std::string_view title, HWND owner);

// The answer for a box that cannot be shown: its last button (No, Cancel or OK).
ui::MessageAnswer AnswerWithoutBox(ui::MessageStyle style);

}  // namespace desktop::win32
