#pragma once

#include <QPoint>
#include <QWidget>
#include <chrono>

namespace desktop::qt {

// Under XWayland the X server learns where the pointer is only while it is
// over an X window, and sees presses only there: a popup opened from a
// Wayland panel's icon would open where the pointer last was over an X
// window, and a click outside it would not close it. A transparent,
// screen-sized window of the program's own gives the X side both: shown
// full screen first, so that the compositor puts it above the panel and
// under the pointer (sway then tells XWayland where the pointer is), then as
// a floating window over the workspace for the popup's time, which takes
// the keyboard focus and the clicks outside the popup and leaves the panel
// in sight (an X window never covers a Wayland panel otherwise). Elsewhere
// it does nothing.
class PointerCatcher {
public:
    // Whether this session needs one: Qt on X11 in a Wayland session.
    static bool Needed();

    // Maps the catcher (where needed) and waits up to the limit until the X
    // server knows the pointer's position.
    explicit PointerCatcher(std::chrono::milliseconds limit);
    PointerCatcher(const PointerCatcher&) = delete;
    PointerCatcher& operator=(const PointerCatcher&) = delete;
    ~PointerCatcher();

    // Whether the pointer's position could be learnt.
    bool Caught() const { return caught_; }

private:
    QWidget window_;
    bool caught_ = false;
};

}  // namespace desktop::qt
