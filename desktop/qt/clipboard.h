#pragma once

#include <string_view>

namespace desktop::qt {

// The clipboard (on X11 the CLIPBOARD selection, which this program serves
// while it runs and hands to a clipboard manager when it ends; in a Wayland
// session with data-control also the Wayland clipboard, through wl-copy).
bool EmptyClipboard();
// Puts UTF-8 text on the clipboard as plain text; false when it did not stay.
bool SetClipboardText(std::string_view text);

}  // namespace desktop::qt
