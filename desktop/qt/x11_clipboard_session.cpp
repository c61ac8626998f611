/*
 * Gathers facts about the running session from Qt, the environment and the Wayland connection, and
 * decides from them whether this program owns the X clipboard.
 */
#include "desktop/qt/x11_clipboard_session.h"

#include <QGuiApplication>
#include <QtGlobal>

#include "desktop/qt/session_platform.h"
#include "desktop/qt/wayland_clipboard.h"

namespace desktop::qt {

bool ServesX11Clipboard(const X11ClipboardSession& session) {
    if (session.x11Platform) {
        return true;
    }
    // A platform that is neither, such as offscreen, gives false even with DISPLAY set.
    return session.waylandPlatform && session.x11Display && !session.offersDataControl;
}

X11ClipboardSession CurrentX11ClipboardSession() {
    X11ClipboardSession session;
    session.x11Platform = QGuiApplication::platformName() == QStringLiteral("xcb");
    session.waylandPlatform = RunsOnWayland();
    session.x11Display = !qEnvironmentVariableIsEmpty("DISPLAY");
    session.offersDataControl = SessionWaylandDataControl() != nullptr;
    return session;
}

}  // namespace desktop::qt
