#pragma once

#include "desktop/qt/desktop_context.h"

namespace desktop::qt {

// Lets the given time pass with the event loop going on, so that the
// clipboard keeps being served and windows repaint, while the user's input
// is dropped: what the user does meanwhile is lost rather than run later, as
// while waiting for a program.
void PauseDroppingInput(int milliseconds, DesktopContext& context);

}  // namespace desktop::qt
