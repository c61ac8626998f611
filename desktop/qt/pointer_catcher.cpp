#include "desktop/qt/pointer_catcher.h"

#include "desktop/qt/session_platform.h"
#include "desktop/qt/wayland_clipboard.h"
#include "desktop/qt/wayland_usable_area.h"

#include <QCursor>
#include <QDeadlineTimer>
#include <QEnterEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <QtGlobal>
#include <optional>

namespace desktop::qt {

namespace {

// How long the X server may take, once the catcher is on screen, to learn a
// new pointer position; measured on sway 1.7 at 20-45 ms.
constexpr std::chrono::milliseconds kSettleTime{60};

// How long a compositor may take to answer a request to maximize.
constexpr std::chrono::milliseconds kMaximizeTime{150};

}  // namespace

void PointerCatcher::Surface::paintEvent(QPaintEvent* event) {
    if (!firstPainted) {
        firstPainted.emplace(kSettleTime);
    }
    QWidget::paintEvent(event);
}

bool PointerCatcher::Surface::event(QEvent* event) {
    if (event->type() == QEvent::Enter && !entered) {
        entered = static_cast<QEnterEvent*>(event)->globalPosition().toPoint();
    }
    // A Wayland compositor may wait for a new frame after a state change
    // before it shows the change (sway up to 200 ms), and the pointer enters
    // only then; the catcher's size stays, so Qt would draw none by itself.
    if (event->type() == QEvent::WindowStateChange && RunsOnWayland()) {
        update();
    }
    return QWidget::event(event);
}

// Compositors without data-control (mutter) are those that were seen to tell
// a surface that appears under a resting pointer nothing until the pointer
// moves; the others (sway, KWin) tell it at once. Either way the catcher
// takes the host's point when no enter comes, so a compositor that is taken
// for the wrong kind changes only how long the catcher waits.
bool PointerCatcher::CompositorTellsEnter() {
    static const bool tells = SessionWaylandDataControl() != nullptr;
    return tells;
}

bool PointerCatcher::Needed() {
    return RunsOnXWayland() || RunsOnWayland();
}

// A compositor without a layer shell (mutter) draws black behind a
// surface of the monitor's size, transparent or not, but places a
// maximized one over its work area, below its own panel.
bool PointerCatcher::FillsWorkArea() {
    return RunsOnWayland() && !WaylandCompositorHasLayerShell();
}

namespace {

PointerCatcher* current = nullptr;
// Where the latest press under XWayland was found to be.
std::optional<QPoint> previousPress;

}  // namespace

QPoint PressPointUnderXWayland(QPoint pointer, QPoint pointerBefore,
                               std::optional<QPoint> previousPress,
                               std::optional<QPoint> hostPoint) {
    const bool known = pointer != pointerBefore || pointer == previousPress;
    return known || !hostPoint ? pointer : *hostPoint;
}

PointerCatcher::PointerCatcher()
    : window_(nullptr, Qt::Tool | Qt::FramelessWindowHint), previous_(current) {
    current = this;
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!Needed() || screen == nullptr) {
        return;
    }
    window_.setObjectName(QStringLiteral("pointerCatcher"));
    window_.setAttribute(Qt::WA_TranslucentBackground);
    window_.setGeometry(screen->virtualGeometry());
    if (RunsOnWayland() && !FillsWorkArea()) {
        window_.setFixedSize(screen->virtualGeometry().size());
    }
    before_ = QCursor::pos();
    if (FillsWorkArea()) {
        window_.showMaximized();
    } else {
        window_.showFullScreen();
    }
    shown_ = true;
    QObject::connect(&poll_, &QTimer::timeout, [this] { Check(); });
    poll_.start(std::chrono::milliseconds(5));
}

PointerCatcher::~PointerCatcher() {
    Release();
    current = previous_;
}

void PointerCatcher::Release() {
    poll_.stop();
    window_.hide();
    shown_ = false;
}

PointerCatcher* PointerCatcher::Current() {
    return current;
}

QPoint PointerCatcher::Position() const {
    if (RunsOnWayland()) {
        return window_.entered.value_or(hostPoint_.value_or(QCursor::pos()));
    }
    if (!shown_ || !RunsOnXWayland()) {
        return QCursor::pos();
    }
    previousPress = PressPointUnderXWayland(QCursor::pos(), before_, previousPress, hostPoint_);
    return *previousPress;
}

void PointerCatcher::SetHostPoint(QPoint at) {
    hostPoint_ = at;
}

QWidget* PointerCatcher::Window() {
    return shown_ ? &window_ : nullptr;
}

// The compositor tells the X server where the pointer is when the catcher
// appears under it, and the position changes. When the pointer is still where
// the X server saw it last (most often the icon of the previous press),
// nothing changes: that position is taken once the catcher has been on screen
// for a while.
void PointerCatcher::Check() {
    if (!floating_ && RunsOnWayland()) {
        // Wayland tells where the pointer entered; there is nothing to
        // settle, the wait ends at the caller's limit at the latest.
        if (window_.entered) {
            caught_ = true;
            Float();
        }
        return;
    }
    const QWindow* handle = window_.windowHandle();
    if (floating_ || handle == nullptr || !handle->isExposed() || !window_.firstPainted) {
        return;
    }
    const bool settled =
        window_.firstPainted->remainingTimeAsDuration() == std::chrono::nanoseconds(0);
    if (QCursor::pos() != before_ || settled) {
        caught_ = true;
        Float();
    }
}

// Full screen, the compositor draws nothing else; a floating window over the
// workspace still takes the keyboard and the outside clicks, and leaves the
// panel in sight.
void PointerCatcher::Float() {
    poll_.stop();
    floating_ = true;
    if (FillsWorkArea()) {
        FillWorkArea();
        return;
    }
    window_.showNormal();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        window_.setGeometry(screen->virtualGeometry());
    }
}

// The compositor tells the work area's size, not its place: the strip it
// lacks is taken to lie on the side of the press, where the panel is.
void PointerCatcher::FillWorkArea() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    const QSize full = screen->virtualGeometry().size();
    const QDeadlineTimer deadline(kMaximizeTime);
    while (window_.size() == full && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 5);
    }
    origin_ = UsableAreaFor(screen->geometry(), window_.size(), Position()).topLeft();
}

bool PointerCatcher::Catch(std::chrono::milliseconds limit) {
    if (!shown_) {
        return false;
    }
    // Under Wayland the pointer's place comes as an input event, the enter;
    // no handler for input is on the catcher yet.
    const QEventLoop::ProcessEventsFlags events =
        RunsOnWayland() ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents;
    // Where no enter comes, the host's point is taken at once instead of at
    // the limit.
    const bool hostPointFinal = RunsOnWayland() && hostPoint_ && !CompositorTellsEnter();
    caught_ = caught_ || hostPointFinal;
    const QDeadlineTimer deadline(hostPointFinal ? std::chrono::milliseconds(0) : limit);
    while (!floating_ && !deadline.hasExpired()) {
        QCoreApplication::processEvents(events, 5);
        Check();
    }
    if (!floating_) {
        Float();
    }
    return caught_;
}

}  // namespace desktop::qt
