// The Linux desktop's keyboard shortcuts. On X11 the tray program grabs the
// keys on the root window. In a Wayland session an X grab (through
// XWayland) sees keys only while an X window has the focus, so it would
// only seem to work: there the desktop binds the keys. Where the desktop
// portal has global shortcuts, the tray program asks it to; elsewhere the
// user binds keys in the desktop's own settings, to the actions that the
// tray program offers on the session bus.
#include <QGuiApplication>

#include "desktop/posix/shortcut_report_file.h"
#include "desktop/qt/global_shortcuts_portal.h"
#include "desktop/qt/qt_desktop.h"
#include "desktop/qt/session_platform.h"
#include "desktop/qt/shortcut_bus_service.h"
#include "desktop/qt/x11_key_grabs.h"
#include "desktop/qt/x11_wire.h"

namespace desktop::qt {

// On X11 the grab needs no confirmation by the user at each start, which the
// portal asks for, so the portal is used in Wayland sessions only.
ui::ShortcutRoad QtDesktop::GlobalShortcutRoad() {
    const bool x11 = QGuiApplication::platformName() == QStringLiteral("xcb");
    if (x11 && !RunsOnXWayland()) {
        return ui::ShortcutRoad::Grab;
    }
    if (!portalPresent_) {
        portalPresent_ = GlobalShortcutsPortal::Present();
    }
    return *portalPresent_ ? ui::ShortcutRoad::DesktopAsks : ui::ShortcutRoad::DesktopBinds;
}

GlobalShortcutsPortal* QtDesktop::Portal() {
    if (!portal_ && GlobalShortcutRoad() == ui::ShortcutRoad::DesktopAsks) {
        portal_ = std::make_unique<GlobalShortcutsPortal>(
            [this](ui::ShortcutAction action) {
                if (shortcutPressed_) {
                    shortcutPressed_(action);
                }
            },
            [this](ui::ShortcutAction action, const ui::ShortcutOutcome& outcome) {
                if (shortcutAnswered_) {
                    shortcutAnswered_(action, outcome);
                }
            });
    }
    return portal_.get();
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
    if (GlobalShortcutsPortal* portal = Portal()) {
        portal->Want(action, shortcut);
        return ui::ShortcutGrab::Waiting;
    }
    X11KeyGrabs* grabs = KeyGrabs();
    return grabs == nullptr ? ui::ShortcutGrab::NotPossible : grabs->Grab(action, shortcut);
}

void QtDesktop::ReleaseShortcut(ui::ShortcutAction action) {
    if (portal_) {
        portal_->Drop(action);
    }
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

void QtDesktop::OnShortcutOutcome(
    std::function<void(ui::ShortcutAction, const ui::ShortcutOutcome&)> answered) {
    shortcutAnswered_ = std::move(answered);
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
