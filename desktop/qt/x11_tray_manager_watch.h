#pragma once

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <functional>
#include <memory>

namespace desktop::qt {

// Tells when an XEmbed notification area (trayer, tint2, a panel's tray)
// starts on the screen: its manager announces itself with a MANAGER client
// message on the root window, to which Qt then docks the tray icons. Watches
// nothing off Qt's X11 platform. `appeared` runs inside Qt's event handling:
// it must not end the watch there.
class X11TrayManagerWatch final : public QAbstractNativeEventFilter {
public:
    static std::unique_ptr<X11TrayManagerWatch> Start(std::function<void()> appeared);
    ~X11TrayManagerWatch() override;

    X11TrayManagerWatch(const X11TrayManagerWatch&) = delete;
    X11TrayManagerWatch& operator=(const X11TrayManagerWatch&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    X11TrayManagerWatch(xcb_atom_t manager, xcb_atom_t traySelection,
                        std::function<void()> appeared);

    xcb_atom_t manager_;
    xcb_atom_t traySelection_;
    std::function<void()> appeared_;
};

}  // namespace desktop::qt
