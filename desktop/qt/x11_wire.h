#pragma once

// Small pieces of the X protocol for the clipboard's selection owner.
#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace desktop::qt {

// A reply or event from xcb, freed with free().
template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// The screen of a number, or nullptr.
xcb_screen_t* ScreenOf(xcb_connection_t* connection, int number);

// The atoms of the names, asked for in one round trip; XCB_ATOM_NONE for a
// name the server did not answer.
template <std::size_t N>
std::array<xcb_atom_t, N> InternAtoms(xcb_connection_t* connection,
                                      const std::array<const char*, N>& names) {
    std::array<xcb_intern_atom_cookie_t, N> cookies{};
    for (std::size_t i = 0; i < N; ++i) {
        cookies[i] = xcb_intern_atom(connection, 0,
                                     static_cast<std::uint16_t>(std::strlen(names[i])), names[i]);
    }
    std::array<xcb_atom_t, N> atoms{};
    for (std::size_t i = 0; i < N; ++i) {
        const Reply<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(connection, cookies[i], nullptr), &std::free);
        atoms[i] = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    }
    return atoms;
}

// Answers a selection request: the property holds the data, or XCB_ATOM_NONE
// for a refusal.
void SendSelectionNotify(xcb_connection_t* connection, const xcb_selection_request_event_t& request,
                         xcb_atom_t property);

// Asks for (or stops asking for) the property changes of a window.
void SelectPropertyChanges(xcb_connection_t* connection, xcb_window_t window, bool on);

}  // namespace desktop::qt
