#pragma once

#include <chrono>

namespace desktop::qt {

// Brings Qt's idea of the X server's time up to date, on the X11 platform.
// Qt takes a selection with the time of the last X event it saw; after a
// press on a Wayland panel that may be older than the compositor's own claim
// on the selection, and the X server then refuses ("Cannot set X11 selection
// owner"). A property change on a window of the program's own brings a fresh
// time; this waits up to the limit until Qt has seen it. True when it did.
bool RefreshX11Time(std::chrono::milliseconds limit);

}  // namespace desktop::qt
