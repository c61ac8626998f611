// A minimal clipboard manager for the end-to-end tests: it owns
// CLIPBOARD_MANAGER and, when a program ending asks it to SAVE_TARGETS,
// fetches the CLIPBOARD as UTF8_STRING (whole or in increments), writes the
// bytes to standard output and answers the request. It prints "ready" to
// standard error once it owns the manager selection and ends after one save.
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

// XCB hands out replies and events allocated with malloc and leaves the caller to free them, hence
// std::free as the deleter.
template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// The 0 asks the server to create the name if no program has used it yet. Each call waits for a
// round trip, and a failed one gives XCB_ATOM_NONE.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(
            connection,
            xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
            nullptr),
        &std::free);
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// The next event of a type for the window; nullptr when the connection ends.
Reply<xcb_generic_event_t> WaitFor(xcb_connection_t* connection, int type) {
    // Events of other types are freed and lost, so callers must wait for events in the order in
    // which they arrive.
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
        // The top bit marks an event sent by another client, as a selection owner's
        // SelectionNotify is. Without the mask such events would never match.
        if ((event->response_type & 0x7F) == type) {
            return {event, &std::free};
        }
        std::free(event);
    }
    return {nullptr, &std::free};
}

// Reads and deletes the property; its type goes to `type`.
std::string TakeProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                         xcb_atom_t& type) {
    // The length is counted in units of four bytes, so this asks for close to 2 GB and takes the
    // property in one read. The 1 deletes it, which in an incremental transfer tells the owner to
    // send the next piece.
    const Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 1, window, property,
                                                XCB_GET_PROPERTY_TYPE_ANY, 0, 0x1FFFFFFF),
                               nullptr),
        &std::free);
    xcb_flush(connection);
    if (!reply) {
        type = XCB_ATOM_NONE;
        return {};
    }
    type = reply->type;
    const auto* bytes = static_cast<const char*>(xcb_get_property_value(reply.get()));
    return std::string(bytes, static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
}

std::string FetchClipboard(xcb_connection_t* connection, xcb_window_t window) {
    const xcb_atom_t clipboard = Atom(connection, "CLIPBOARD");
    const xcb_atom_t utf8 = Atom(connection, "UTF8_STRING");
    const xcb_atom_t incr = Atom(connection, "INCR");
    const xcb_atom_t property = Atom(connection, "MINI_MANAGER_SAVE");
    xcb_convert_selection(connection, window, clipboard, utf8, property, XCB_CURRENT_TIME);
    xcb_flush(connection);
    // An owner that refuses still sends this event but sets no property. TakeProperty then finds
    // nothing, and the result is empty text.
    if (!WaitFor(connection, XCB_SELECTION_NOTIFY)) {
        return {};
    }
    xcb_atom_t type = XCB_ATOM_NONE;
    std::string text = TakeProperty(connection, window, property, type);
    if (type != incr) {
        return text;
    }
    // The first property of an incremental transfer holds a size estimate and no text. Deleting it
    // above was the signal to start sending.
    text.clear();
    for (;;) {
        const auto event = WaitFor(connection, XCB_PROPERTY_NOTIFY);
        if (!event) {
            return text;
        }
        const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
        // Our own deletions raise this event too, with another state. Reading the property then
        // would give nothing, which would be mistaken for the end of the transfer.
        if (notify->atom != property || notify->state != XCB_PROPERTY_NEW_VALUE) {
            continue;
        }
        const std::string increment = TakeProperty(connection, window, property, type);
        // The owner marks the end of an incremental transfer with a piece of zero length.
        if (increment.empty()) {
            return text;
        }
        text += increment;
    }
}

}  // namespace

int main() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    // xcb_connect does not return null on failure, so the error has to be asked for separately.
    if (xcb_connection_has_error(connection)) {
        return 1;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t window = xcb_generate_id(connection);
    // The increments are announced only by property events, so without this mask FetchClipboard
    // would wait forever on a large text. Selection events arrive without a mask.
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
    const xcb_atom_t manager = Atom(connection, "CLIPBOARD_MANAGER");
    const xcb_atom_t saveTargets = Atom(connection, "SAVE_TARGETS");
    xcb_set_selection_owner(connection, window, manager, XCB_CURRENT_TIME);
    xcb_flush(connection);
    // The ownership request is flushed before this line, so whoever waits for "ready" does not get
    // it while the request is still in the local queue.
    std::fprintf(stderr, "ready\n");
    std::fflush(stderr);
    for (;;) {
        const auto event = WaitFor(connection, XCB_SELECTION_REQUEST);
        if (!event) {
            return 1;
        }
        const auto request = *reinterpret_cast<const xcb_selection_request_event_t*>(event.get());
        if (request.selection != manager || request.target != saveTargets) {
            continue;
        }
        // The text is fetched before the request is answered, because the ending program may exit
        // as soon as it has its answer and take the clipboard with it.
        const std::string text = FetchClipboard(connection, window);
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fflush(stdout);
        // xcb_send_event always reads 32 bytes, the size of an X event, but the notify struct is
        // shorter. The zeroed buffer supplies the rest.
        char wire[32] = {};
        xcb_selection_notify_event_t notify{};
        notify.response_type = XCB_SELECTION_NOTIFY;
        notify.time = request.time;
        notify.requestor = request.requestor;
        notify.selection = request.selection;
        notify.target = request.target;
        notify.property = request.property;
        std::memcpy(wire, &notify, sizeof notify);
        xcb_send_event(connection, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, wire);
        // Without the flush the answer could still be in the local queue when the connection
        // closes, and the requestor would go on waiting.
        xcb_flush(connection);
        xcb_disconnect(connection);
        return 0;
    }
}
