// The Linux desktop's keyboard shortcuts. On X11 the tray program grabs the
// keys on the root window. In a Wayland session an X grab (through
// XWayland) sees keys only while an X window has the focus, so it would
// only seem to work: there the desktop's own keyboard settings bind the
// keys, to the actions that the tray program offers on the session bus.
#include <QGuiApplication>

#include "desktop/posix/shortcut_report_file.h"
#include "desktop/qt/qt_desktop.h"
#include "desktop/qt/session_platform.h"
#include "desktop/qt/shortcut_bus_service.h"
#include "desktop/qt/x11_key_grabs.h"
#include "desktop/qt/x11_wire.h"

namespace desktop::qt {

ui::ShortcutRoad QtDesktop::GlobalShortcutRoad() {
    const bool x11 = QGuiApplication::platformName() == QStringLiteral("xcb");
    return x11 && !RunsOnXWayland() ? ui::ShortcutRoad::Grab : ui::ShortcutRoad::DesktopBinds;
}

X11KeyGrabs* QtDesktop::KeyGrabs() {
    if (!keyGrabs_ && GlobalShortcutRoad() == ui::ShortcutRoad::Grab) {
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        xcb_screen_t* screen = x11 == nullptr ? nullptr : ScreenOf(x11->connection(), 0);
        if (screen != nullptr) {
            keyGrabs_ = std::make_unique<X11KeyGrabs>(x11->connection(), screen->root);
            keyGrabs_->OnPressed(shortcutPressed_);
        }
    }
    return keyGrabs_.get();
}

ui::ShortcutGrab QtDesktop::GrabShortcut(ui::ShortcutAction action, const ui::Shortcut& shortcut) {
    X11KeyGrabs* grabs = KeyGrabs();
    return grabs == nullptr ? ui::ShortcutGrab::NotPossible : grabs->Grab(action, shortcut);
}

void QtDesktop::ReleaseShortcut(ui::ShortcutAction action) {
    if (keyGrabs_) {
        keyGrabs_->Release(action);
    }
}

void QtDesktop::OnShortcut(std::function<void(ui::ShortcutAction)> pressed) {
    shortcutPressed_ = std::move(pressed);
    if (keyGrabs_) {
        keyGrabs_->OnPressed(shortcutPressed_);
    }
    if (GlobalShortcutRoad() == ui::ShortcutRoad::DesktopBinds && !shortcutBus_) {
        shortcutBus_ = std::make_unique<ShortcutBusService>([this](ui::ShortcutAction action) {
            if (shortcutPressed_) {
                shortcutPressed_(action);
            }
        });
    }
}

void QtDesktop::WriteShortcutReport(const std::string& text) {
    posix::WriteShortcutReportFile(text);
}

std::string QtDesktop::ReadShortcutReport() {
    return posix::ReadShortcutReportFile();
}

std::string QtDesktop::ShortcutReportFolder() {
    return posix::ShortcutReportFolder();
}

}  // namespace desktop::qt
