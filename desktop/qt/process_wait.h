#pragma once

#include "desktop/qt/desktop_context.h"
#include "ui/desktop.h"

namespace desktop::qt {

// Waits for a started program to end while the event loop goes on (so that
// the clipboard keeps being served and windows repaint) but the user's input
// is dropped. ui::kWaitObject0 when it ended (the child is then reaped),
// ui::kWaitTimeout after a finite time-out (negative: no time-out),
// ui::kWaitFailed when the process cannot be waited for or the program ends
// meanwhile.
int WaitForProgramEnd(ui::ProcessId process, int timeoutMilliseconds, DesktopContext& context);

}  // namespace desktop::qt
