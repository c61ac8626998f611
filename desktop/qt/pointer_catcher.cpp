#include "desktop/qt/pointer_catcher.h"

#include <QCursor>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <QtGlobal>

namespace desktop::qt {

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
    const QDeadlineTimer deadline(limit);
    // The compositor tells the X server where the pointer is when the
    // catcher appears under it.
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 5);
        if (window_.windowHandle() != nullptr && window_.windowHandle()->isExposed() &&
            QCursor::pos() != before) {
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
