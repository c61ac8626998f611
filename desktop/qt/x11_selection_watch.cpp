/*
 * Opens a private X connection, subscribes to owner changes of one selection through XFixes, and
 * lets a caller block until such a change arrives. A setup step that fails in the constructor
 * drops the connection, and a null connection_ is what the other methods take as not watching.
 * Waiting first drains the events xcb already has and sleeps on the socket only when none of them
 * matches.
 */
#include "desktop/qt/x11_selection_watch.h"

#include <poll.h>
#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <cstdlib>
#include <string>

namespace desktop::qt {

namespace {

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

}  // namespace

struct X11SelectionWatch::Connection {
    xcb_connection_t* x = nullptr;
    // The server assigns extension event codes at run time, so the code to compare with is this
    // base plus the XFixes offset.
    std::uint8_t firstEvent = 0;
    xcb_atom_t selection = XCB_ATOM_NONE;

    ~Connection() {
        if (x != nullptr) {
            xcb_disconnect(x);
        }
    }

    // Whether an event that has arrived is the selection's new owner.
    bool OwnerArrived() {
        // Stops at the first match and leaves later events queued, so a change that came before
        // the wait began still counts.
        while (xcb_generic_event_t* event = xcb_poll_for_event(x)) {
            const Reply<xcb_generic_event_t> kept(event, &std::free);
            if ((event->response_type & 0x7f) != firstEvent + XCB_XFIXES_SELECTION_NOTIFY) {
                continue;
            }
            const auto* notify = reinterpret_cast<xcb_xfixes_selection_notify_event_t*>(event);
            if (notify->selection == selection && notify->owner != XCB_NONE) {
                return true;
            }
        }
        return false;
    }
};

X11SelectionWatch::X11SelectionWatch(std::string_view selection)
    : connection_(std::make_unique<Connection>()) {
    Connection& c = *connection_;
    c.x = xcb_connect(nullptr, nullptr);
    // xcb_connect returns an object even when it fails; the reset runs ~Connection, which frees
    // it.
    if (xcb_connection_has_error(c.x) != 0) {
        connection_.reset();
        return;
    }
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(c.x, &xcb_xfixes_id);
    if (extension == nullptr || extension->present == 0) {
        connection_.reset();
        return;
    }
    c.firstEvent = extension->first_event;
    // XFixes expects a client to negotiate the version before its other requests.
    const Reply<xcb_xfixes_query_version_reply_t> version(
        xcb_xfixes_query_version_reply(c.x, xcb_xfixes_query_version(c.x, 1, 0), nullptr),
        &std::free);
    const std::string name(selection);
    const Reply<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(
            c.x, xcb_intern_atom(c.x, 0, static_cast<std::uint16_t>(name.size()), name.data()),
            nullptr),
        &std::free);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c.x)).data;
    if (!version || !atom || screen == nullptr) {
        connection_.reset();
        return;
    }
    c.selection = atom->atom;
    xcb_xfixes_select_selection_input(c.x, screen->root, c.selection,
                                      XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER);
    // Once the server has answered, every later change is reported.
    const Reply<xcb_get_input_focus_reply_t> sync(
        xcb_get_input_focus_reply(c.x, xcb_get_input_focus(c.x), nullptr), &std::free);
}

X11SelectionWatch::~X11SelectionWatch() = default;

bool X11SelectionWatch::Watching() const {
    return connection_ != nullptr;
}

bool X11SelectionWatch::WaitForNewOwner(std::chrono::milliseconds limit) {
    if (!connection_) {
        return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // Checked before sleeping, because xcb may have read the event into its queue while awaiting a
    // reply, and poll would not show it.
    while (!connection_->OwnerArrived()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // Less than a whole millisecond left counts as expired; a negative timeout would make poll
        // wait without end.
        if (left.count() <= 0 || xcb_connection_has_error(connection_->x) != 0) {
            return false;
        }
        pollfd descriptor{xcb_get_file_descriptor(connection_->x), POLLIN, 0};
        // The result is not needed: after data, a timeout or a signal the loop checks events and
        // deadline again.
        poll(&descriptor, 1, static_cast<int>(left.count()));
    }
    return true;
}

}  // namespace desktop::qt
