/*
 * Gets Qt to see a fresh X event, and with it the server's present time, by changing a property on
 * a window that is never shown. A native event filter notes the change as it passes, while the
 * function runs the event loop until then or until the limit. The change has to go over Qt's own
 * connection, since its event is reported to Qt's window there.
 */
#include "desktop/qt/x11_time.h"

#include <xcb/xcb.h>
#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QWindow>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace desktop::qt {

namespace {

constexpr const char* kTimeProperty = "_CLIPMAVEN_TIME";

// Notes the property change on the window as Qt's X events pass by; Qt handles
// each event (and takes its time) right after the filters have seen it.
class PropertySeen : public QAbstractNativeEventFilter {
public:
    PropertySeen(xcb_window_t window, xcb_atom_t property) : window_(window), property_(property) {}

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t") {
            return false;
        }
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
            const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
            // Once set it stays set, so later property events in the same pass cannot undo the
            // match.
            seen_ = seen_ || (change->window == window_ && change->atom == property_);
        }
        // False passes the event on; if it were swallowed here, Qt would not take its time.
        return false;
    }
    bool Seen() const { return seen_; }

private:
    xcb_window_t window_;
    xcb_atom_t property_;
    bool seen_ = false;
};

}  // namespace

bool RefreshX11Time(std::chrono::milliseconds limit) {
    auto* x11 =
        qApp == nullptr ? nullptr : qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr) {
        return false;
    }
    // A window of its own, never shown, that Qt watches for property changes.
    QWindow clock;
    // Creates the native window without showing it, so that winId() names a real X window.
    clock.create();
    xcb_connection_t* connection = x11->connection();
    const auto window = static_cast<xcb_window_t>(clock.winId());
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(
            connection,
            xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(kTimeProperty)),
                            kTimeProperty),
            nullptr),
        &std::free);
    if (!atom) {
        return false;
    }
    // Installed before the property is changed, so the event cannot pass unnoticed.
    PropertySeen seen(window, atom->atom);
    QCoreApplication::instance()->installNativeEventFilter(&seen);
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, window, atom->atom, XCB_ATOM_STRING, 8, 0,
                        nullptr);
    xcb_flush(connection);
    const QDeadlineTimer deadline(limit);
    while (!seen.Seen() && !deadline.hasExpired()) {
        // Handles events for up to 5 ms a round, then the deadline is checked again. User input
        // stays queued, but timers and other handlers of the program can run inside this call.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 5);
    }
    QCoreApplication::instance()->removeNativeEventFilter(&seen);
    return seen.Seen();
}

}  // namespace desktop::qt
