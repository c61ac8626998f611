#include "desktop/qt/wayland_popup_host.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QWidget>
#include <QWindow>

#include "desktop/qt/session_platform.h"

namespace desktop::qt {

bool WaylandPopupHost::Needed() {
    return RunsOnWayland();
}

// Qt's Wayland platform makes a tool tip a popup of its transient parent
// without asking for a grab: that is the kind of surface the menu needs.
WaylandPopupHost::WaylandPopupHost(QMenu& menu, QWidget& surface)
    : menu_(menu), surface_(surface), flags_(menu.windowFlags()) {
    menu_.setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    menu_.winId();
    if (QWindow* popup = menu_.windowHandle()) {
        popup->setTransientParent(surface_.windowHandle());
    }
    surface_.installEventFilter(this);
    // Qt closes a chosen menu by itself only while it is the active popup.
    connect(&menu_, &QMenu::triggered, this, [this] { menu_.hide(); });
}

WaylandPopupHost::~WaylandPopupHost() {
    surface_.removeEventFilter(this);
    menu_.hide();
    menu_.setWindowFlags(flags_);
}

bool WaylandPopupHost::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &surface_ || !menu_.isVisible()) {
        return false;
    }
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            QCoreApplication::sendEvent(&menu_, event);
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            menu_.hide();
            return true;
        default:
            return false;
    }
}

}  // namespace desktop::qt
