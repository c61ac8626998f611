/*
 * Listens on Qt's own X connection for a tray manager's announcement. Start looks up the two
 * atoms, adds structure events to what the connection receives from the root window, and installs
 * the watch as a native event filter, through which Qt then passes its events. The destructor
 * takes the filter out again, so the watch lasts as long as the returned pointer is held.
 */
#include "desktop/qt/x11_tray_manager_watch.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <array>
#include <string>

#include "desktop/qt/x11_wire.h"

namespace desktop::qt {

std::unique_ptr<X11TrayManagerWatch> X11TrayManagerWatch::Start(std::function<void()> appeared) {
    auto* x11 =
        qApp == nullptr ? nullptr : qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr) {
        return nullptr;
    }
    xcb_connection_t* connection = x11->connection();
    if (connection == nullptr) {
        return nullptr;
    }
    // Qt's screen: the first one, as on nearly every display.
    constexpr int screenNumber = 0;
    xcb_screen_t* screen = ScreenOf(connection, screenNumber);
    if (screen == nullptr) {
        return nullptr;
    }
    // The selection's name carries the screen number: _NET_SYSTEM_TRAY_S0 for screen 0.
    const std::string selection = "_NET_SYSTEM_TRAY_S" + std::to_string(screenNumber);
    const auto atoms =
        InternAtoms<2>(connection, std::array<const char*, 2>{"MANAGER", selection.c_str()});
    if (atoms[0] == XCB_ATOM_NONE || atoms[1] == XCB_ATOM_NONE) {
        return nullptr;
    }
    // The announcement goes to the root window's structure listeners; the
    // events Qt already asks for there are kept.
    const Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(
            connection, xcb_get_window_attributes(connection, screen->root), nullptr),
        &std::free);
    if (!attributes) {
        return nullptr;
    }
    // Setting the mask replaces this connection's whole mask on the window, so the new bit is
    // joined to the one just read.
    const std::uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, screen->root, XCB_CW_EVENT_MASK, &mask);
    // No reply is awaited, so without the flush the request could stay in xcb's buffer.
    xcb_flush(connection);
    auto watch = std::unique_ptr<X11TrayManagerWatch>(
        new X11TrayManagerWatch(atoms[0], atoms[1], std::move(appeared)));
    QCoreApplication::instance()->installNativeEventFilter(watch.get());
    return watch;
}

X11TrayManagerWatch::X11TrayManagerWatch(xcb_atom_t manager, xcb_atom_t traySelection,
                                         std::function<void()> appeared)
    : manager_(manager), traySelection_(traySelection), appeared_(std::move(appeared)) {}

X11TrayManagerWatch::~X11TrayManagerWatch() {
    if (QCoreApplication* application = QCoreApplication::instance()) {
        application->removeNativeEventFilter(this);
    }
}

bool X11TrayManagerWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks an event sent by another client: 161 & 0x7f gives 33, a client message.
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) {
        return false;
    }
    const auto* client = static_cast<const xcb_client_message_event_t*>(message);
    if (client->type == manager_ && client->format == 32 &&
        client->data.data32[1] == traySelection_) {
        appeared_();
    }
    // False lets Qt handle the message too.
    return false;
}

}  // namespace desktop::qt
