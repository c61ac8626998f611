#pragma once

#include "ui/desktop.h"

namespace desktop::qt {

class WaylandDataControl;

// The Wayland clipboard, beside the one Qt serves. Under XWayland the
// compositor may even refuse to pass an X program's text on to Wayland
// programs (sway does while no X window has the focus); where it offers
// data-control the program sets the Wayland clipboard itself.

// This process's data-control connection, made at its first use and kept for
// the session; nullptr where the session has none (see
// WaylandDataControl::Connect).
WaylandDataControl* SessionWaylandDataControl();

// Puts the text on the Wayland clipboard where the session has data-control;
// false where it has not or the compositor refused it.
bool ShareWithWaylandClipboard(ui::SharedText text);

}  // namespace desktop::qt
