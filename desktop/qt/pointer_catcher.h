#pragma once

#include <QDeadlineTimer>
#include <QPoint>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <optional>

namespace desktop::qt {

// Under XWayland the X server learns where the pointer is only while it is
// over an X window, and sees presses only there: a popup opened from a
// Wayland panel's icon would open where the pointer last was over an X
// window, and a click outside it would not close it. A transparent,
// screen-sized tool window of the program's own (kept out of task bars)
// gives the X side both: shown
// full screen first, so that the compositor puts it above the panel and
// under the pointer (sway then tells XWayland where the pointer is), then as
// a floating window over the workspace for the popup's time, which takes
// the keyboard focus and the clicks outside the popup and leaves the panel
// in sight (an X window never covers a Wayland panel otherwise).
//
// Under Qt's own Wayland platform the program learns nothing of a press on
// a panel's icon either; there the pointer's place comes with the pointer
// entering the full-screen catcher, and the floating catcher is the surface
// that the menu opens from (see WaylandPopupHost). A fixed size, the
// screen's, makes the compositor float it rather than tile it; where the
// compositor has no layer shell for panels (mutter), the catcher floats
// maximized instead, over the work area, since such a compositor draws
// black behind a transparent surface of the screen's size.
// Elsewhere the catcher does nothing.
// Where a press on a Wayland panel's icon was, as a program under XWayland
// sees it: the X server's pointer once the catcher made it move, or when it
// has stayed where the previous press was found to be (the user pressed
// there again); else the X server's pointer is stale (KWin tells XWayland
// nothing while the pointer rests) and the host's point, where one came,
// is taken.
QPoint PressPointUnderXWayland(QPoint pointer, QPoint pointerBefore,
                               std::optional<QPoint> previousPress,
                               std::optional<QPoint> hostPoint);

class PointerCatcher {
public:
    // Whether this session needs one: Qt on X11 in a Wayland session, or
    // Qt's Wayland platform.
    static bool Needed();

    // Shows the catcher full screen, where needed. The newest catcher alive
    // is the current one.
    PointerCatcher();
    PointerCatcher(const PointerCatcher&) = delete;
    PointerCatcher& operator=(const PointerCatcher&) = delete;
    ~PointerCatcher();

    // The newest catcher alive, if any.
    static PointerCatcher* Current();

    // Waits up to the limit until the X server knows the pointer's position
    // and the catcher floats over the workspace; true when the position was
    // learnt. The catcher floats as soon as it knows, so that the screen is
    // covered no longer than needed.
    bool Catch(std::chrono::milliseconds limit);

    // Where the pointer is, as far as the program knows: under Qt's Wayland
    // platform where it entered the catcher or, when it has not entered, the
    // host's point of the press; under XWayland as PressPointUnderXWayland
    // weighs it; else Qt's cursor position.
    QPoint Position() const;

    // The point where the notification-area host says the press was. Some
    // compositors (mutter) tell a surface that appears under a resting
    // pointer nothing until the pointer moves; under Qt's Wayland platform
    // the catcher then falls back to this point (on those compositors at
    // once, elsewhere when no enter has come in the time it waits).
    void SetHostPoint(QPoint at);

    // The catcher's window while it is shown, else none.
    QWidget* Window();

    // Where the catcher's top-left corner is on the screen. Qt's Wayland
    // platform takes every window for one at the screen's corner and places
    // the popups of the catcher relative to that corner.
    QPoint Origin() const { return origin_; }

    // Takes the catcher off the screen once the menu it served has closed.
    void Release();

private:
    // The catcher's window; it notes when it was first painted, that is on
    // screen.
    class Surface : public QWidget {
    public:
        using QWidget::QWidget;
        std::optional<QDeadlineTimer> firstPainted;
        std::optional<QPoint> entered;

    protected:
        void paintEvent(QPaintEvent* event) override;
        bool event(QEvent* event) override;
    };

    // Whether the Wayland compositor tells the catcher where the pointer is
    // as it appears under the pointer.
    static bool CompositorTellsEnter();
    static bool FillsWorkArea();

    void Check();
    void Float();
    void FillWorkArea();

    Surface window_;
    QTimer poll_;
    QPoint before_;
    std::optional<QPoint> hostPoint_;
    QPoint origin_;
    PointerCatcher* previous_ = nullptr;
    bool shown_ = false;
    bool floating_ = false;
    bool caught_ = false;
};

}  // namespace desktop::qt
