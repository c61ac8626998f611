/*
 * Steers Qt towards X11 through the environment before it starts, and afterwards tells from Qt's
 * platform name which display system is in use.
 */
#include "desktop/qt/session_platform.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QtGlobal>

namespace desktop::qt {

namespace {

// The view borrows the array's bytes, so the array has to outlive it; the caller below keeps all
// three in locals until the choice is made.
std::string_view Variable(const QByteArray& value) {
    return {value.constData(), static_cast<std::size_t>(value.size())};
}

}  // namespace

std::optional<std::string_view> PreferredQtPlatform(const SessionDisplays& session) {
    if (session.qtPlatform.empty() && !session.waylandDisplay.empty() &&
        !session.x11Display.empty()) {
        return "xcb";
    }
    return std::nullopt;
}

bool RunsOnXWayland() {
    // The platform name alone would also match a plain X11 session, where WAYLAND_DISPLAY is
    // normally unset.
    return QGuiApplication::platformName() == QStringLiteral("xcb") &&
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

bool RunsOnWayland() {
    return QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
}

void ApplyPreferredQtPlatform() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    const QByteArray x11 = qgetenv("DISPLAY");
    const std::optional<std::string_view> preferred =
        PreferredQtPlatform({Variable(platform), Variable(wayland), Variable(x11)});
    if (preferred) {
        qputenv("QT_QPA_PLATFORM",
                QByteArray(preferred->data(), static_cast<qsizetype>(preferred->size())));
    }
}

}  // namespace desktop::qt
