/*
 * Filters the events of the whole application and swallows a double click over a tray icon's
 * window once the handler has taken it as a press.
 */
#include "desktop/qt/repeated_icon_press.h"

#include <QCoreApplication>
#include <QMouseEvent>

namespace desktop::qt {

RepeatedIconPress::RepeatedIconPress(std::function<bool(Qt::MouseButton)> pressed)
    : pressed_(std::move(pressed)) {
    QCoreApplication::instance()->installEventFilter(this);
}

RepeatedIconPress::~RepeatedIconPress() {
    if (QCoreApplication* application = QCoreApplication::instance()) {
        application->removeEventFilter(this);
    }
}

bool RepeatedIconPress::eventFilter(QObject* watched, QEvent* event) {
    // The handler is asked last, because asking it acts on the press: other events and other
    // widgets must not reach it.
    if (event->type() == QEvent::MouseButtonDblClick && IsTrayIconWindow(*watched) &&
        pressed_(static_cast<QMouseEvent*>(event)->button())) {
        return true;
    }
    return QObject::eventFilter(watched, event);
}

// Qt names the widget of each XEmbed icon so.
bool IsTrayIconWindow(const QObject& object) {
    return object.isWidgetType() && object.objectName() == QLatin1String("QSystemTrayIconSys");
}

}  // namespace desktop::qt
