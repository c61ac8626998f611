#include "desktop/qt/pointer_catcher.h"

#include <QCursor>
#include <QDeadlineTimer>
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

}  // namespace

bool PointerCatcher::Needed() {
    return QGuiApplication::platformName() == QStringLiteral("xcb") &&
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

PointerCatcher::PointerCatcher(std::chrono::milliseconds limit)
    : window_(nullptr, Qt::Dialog | Qt::FramelessWindowHint) {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!Needed() || screen == nullptr) {
        return;
    }
    window_.setObjectName(QStringLiteral("pointerCatcher"));
    window_.setAttribute(Qt::WA_TranslucentBackground);
    window_.setGeometry(screen->virtualGeometry());
    const QPoint before = QCursor::pos();
    window_.showFullScreen();
    // The compositor tells the X server where the pointer is when the
    // catcher appears under it, and the position changes. When the pointer
    // is still where the X server saw it last (most often the icon of the
    // previous press), nothing changes: that position is taken once the
    // catcher has been on screen for a while.
    const QDeadlineTimer deadline(limit);
    std::optional<QDeadlineTimer> settled;
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 5);
        const QWindow* handle = window_.windowHandle();
        if (handle == nullptr || !handle->isExposed()) {
            continue;
        }
        if (!settled) {
            settled.emplace(kSettleTime);
        }
        if (QCursor::pos() != before || settled->hasExpired()) {
            caught_ = true;
            break;
        }
    }
    // Full screen, the compositor draws nothing else; a floating window
    // over the workspace still takes the keyboard and the outside clicks,
    // and leaves the panel in sight.
    window_.showNormal();
    window_.setGeometry(screen->virtualGeometry());
}

PointerCatcher::~PointerCatcher() {
    window_.hide();
}

}  // namespace desktop::qt
