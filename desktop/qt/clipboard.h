#pragma once

#include "ui/desktop.h"

namespace desktop::qt {

// The clipboard (on X11 the CLIPBOARD selection, which this program serves
// while it runs and hands to a clipboard manager when it ends; in a Wayland
// session with data-control also the Wayland clipboard, set directly).
// Puts UTF-8 text on the clipboard as plain text through Qt, which keeps a
// copy of its own.
ui::ClipboardStatus SetClipboardText(const ui::SharedText& text);

// In a Wayland session with data-control, gives the text to the Wayland
// clipboard (and, under XWayland, waits until the compositor has taken the X
// clipboard for it), so that setting the X clipboard next leaves Wayland
// programs the text. True when the Wayland clipboard has it.
bool ShareWithWaylandClipboardFirst(const ui::SharedText& text);

}  // namespace desktop::qt
