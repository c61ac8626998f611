#pragma once

#include <string_view>

#include "desktop/win32/win32_api.h"
#include "ui/desktop.h"

namespace desktop::win32 {

// The clipboard, owned by `owner` while the program has put something on it.
// Another program may hold the clipboard open for a moment: the call tries
// a few times before it fails.
//
// Replaces everything on the clipboard with the text as CF_UNICODETEXT,
// exactly as it is (line breaks unchanged); the platform offers the 8-bit
// forms from it. The clipboard's memory is filled before the clipboard is
// opened, so a text too large for it leaves the clipboard as it was.
ui::ClipboardStatus SetClipboardText(HWND owner, std::string_view text);

}  // namespace desktop::win32
