#pragma once

#include <string_view>

#include "desktop/win32/win32_api.h"

namespace desktop::win32 {

// A modal message box with the programs' style number (the platform's own
// MB_ values) and title, over `owner` (none: over no window). Returns the
// button pressed (ui::kIdOk, ui::kIdYes, ...).
int RunMessageBox(std::string_view text, int style, std::string_view title, HWND owner);

// The answer for a box that cannot be shown: its last button (No, Cancel or OK).
int AnswerWithoutBox(int style);

}  // namespace desktop::win32
