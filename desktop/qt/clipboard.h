#pragma once

#include <string_view>

#include "ui/desktop.h"

namespace desktop::qt {

// The clipboard (on X11 the CLIPBOARD selection, which this program serves
// while it runs and hands to a clipboard manager when it ends).
bool EmptyClipboard();
// Puts UTF-8 text on the clipboard as plain text through Qt, which keeps a
// copy of its own.
ui::ClipboardStatus SetClipboardText(std::string_view text);

}  // namespace desktop::qt
