#pragma once

class QWidget;

namespace desktop::qt {

// Asks the window manager to leave a top-level window out of the taskbar and
// the pager (_NET_WM_STATE_SKIP_TASKBAR, _NET_WM_STATE_SKIP_PAGER), while it
// stays a normal dialog for everything else. Call before the window is first
// shown; does nothing on a platform other than X11.
void KeepOutOfTaskbar(QWidget& window);

}  // namespace desktop::qt
