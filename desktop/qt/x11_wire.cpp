/*
 * Stateless helpers for a selection owner: they find a screen, tell a requestor how its request
 * ended, and switch a window's property events. The two that send requests only queue them; the
 * caller has to flush.
 */
#include "desktop/qt/x11_wire.h"

#include <algorithm>

namespace desktop::qt {

namespace {

// X events are 32 bytes on the wire, whatever their structure's size.
constexpr std::size_t kEventBytes = 32;

}  // namespace

xcb_screen_t* ScreenOf(xcb_connection_t* connection, int number) {
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // With two screens, number 1 skips one and finds the second; number 2 skips both, leaves rem
    // at 0 and gives nullptr.
    for (int skipped = 0; skipped < number && screens.rem > 0; ++skipped) {
        xcb_screen_next(&screens);
    }
    return screens.rem > 0 ? screens.data : nullptr;
}

void SendSelectionNotify(xcb_connection_t* connection, const xcb_selection_request_event_t& request,
                         xcb_atom_t property) {
    xcb_selection_notify_event_t notify{};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = request.time;
    notify.requestor = request.requestor;
    notify.selection = request.selection;
    notify.target = request.target;
    notify.property = property;
    // xcb_send_event reads a full 32 bytes, more than the structure has, so it is copied into a
    // zeroed buffer of that size.
    std::array<char, kEventBytes> wire{};
    std::memcpy(wire.data(), &notify, std::min(sizeof notify, wire.size()));
    xcb_send_event(connection, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, wire.data());
}

void SelectPropertyChanges(xcb_connection_t* connection, xcb_window_t window, bool on) {
    // Replaces this client's whole event mask on the window; the masks of other clients, the
    // requestor's included, stay as they are.
    const std::uint32_t mask = on ? XCB_EVENT_MASK_PROPERTY_CHANGE : XCB_EVENT_MASK_NO_EVENT;
    xcb_change_window_attributes(connection, window, XCB_CW_EVENT_MASK, &mask);
}

}  // namespace desktop::qt
