// A requestor that asks the CLIPBOARD owner for one MULTIPLE of N (target,
// property) pairs and never takes the data, then asks for TARGETS. It prints
//   "multiple <property or 0>"  once the MULTIPLE is answered,
//   "targets <count> <ms>"      once TARGETS is answered, with the atoms
//                               given and the time since the MULTIPLE was sent,
// and then waits until its standard input ends, leaving what it was given
// unread.
//   multiple_requestor PAIRS [TARGET]      (TARGET defaults to STRING)
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// XCB allocates replies and events with malloc, so they must be released with free and not delete.
template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// Sends all requests before waiting for the first reply, which costs about one round trip instead
// of one per name. The result has the order of `names`; a failed lookup leaves XCB_ATOM_NONE in
// its place so that later indices still fit.
std::vector<xcb_atom_t> Atoms(xcb_connection_t* connection, const std::vector<std::string>& names) {
    std::vector<xcb_intern_atom_cookie_t> cookies;
    for (const std::string& name : names) {
        cookies.push_back(
            xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.c_str()));
    }
    std::vector<xcb_atom_t> atoms;
    for (const auto cookie : cookies) {
        const Reply<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
        atoms.push_back(reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE));
    }
    return atoms;
}

// Counts the atoms in a property without deleting it. The length comes in bytes and an atom takes
// 4, so 20 bytes are 5 atoms; at most 1024 are fetched. No reply counts as 0.
std::size_t PropertyAtoms(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property) {
    const Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, property, XCB_ATOM_ATOM, 0, 1024),
            nullptr),
        &std::free);
    return reply ? xcb_get_property_value_length(reply.get()) / 4 : 0;
}

}  // namespace

// Both requests go out together and the answers are then sorted by target, so the printed time for
// TARGETS includes whatever delay the pending MULTIPLE causes in the owner.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: multiple_requestor PAIRS [TARGET]\n");
        return 2;
    }
    const int pairs = std::atoi(argv[1]);
    const std::string target = argc > 2 ? argv[2] : "STRING";
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        return 1;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t window = xcb_generate_id(connection);
    // The window is never mapped; it only serves as the address for the answers and as the holder
    // of the properties.
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    // The order is tied to the indices used below: six fixed names first, then the pair properties
    // from index 6 on.
    std::vector<std::string> names{"CLIPBOARD", "MULTIPLE",        "TARGETS",
                                   target,      "REQUESTOR_PAIRS", "REQUESTOR_TARGETS"};
    for (int n = 0; n < pairs; ++n) {
        names.push_back("REQUESTOR_PAIR_" + std::to_string(n));
    }
    const std::vector<xcb_atom_t> atoms = Atoms(connection, names);
    const xcb_atom_t clipboard = atoms[0], multiple = atoms[1], targets = atoms[2],
                     wanted = atoms[3], pairsProperty = atoms[4], targetsProperty = atoms[5];
    std::vector<xcb_atom_t> value;
    // Two pairs give the value target, PAIR_0, target, PAIR_1: each conversion has a property of
    // its own to be written to.
    for (int n = 0; n < pairs; ++n) {
        value.push_back(wanted);
        value.push_back(atoms[6 + static_cast<std::size_t>(n)]);
    }
    // Must precede the MULTIPLE request, since the owner reads the list of pairs from this
    // property.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, pairsProperty, XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(value.size()), value.data());
    const auto sent = std::chrono::steady_clock::now();
    xcb_convert_selection(connection, window, clipboard, multiple, pairsProperty, XCB_CURRENT_TIME);
    xcb_convert_selection(connection, window, clipboard, targets, targetsProperty,
                          XCB_CURRENT_TIME);
    xcb_flush(connection);
    int answered = 0;
    while (answered < 2) {
        Reply<xcb_generic_event_t> event(xcb_wait_for_event(connection), &std::free);
        if (!event) {
            return 1;
        }
        // Selection owners answer through SendEvent, which sets the top bit of the type: 31
        // arrives as 159. The mask removes it.
        if ((event->response_type & 0x7F) != XCB_SELECTION_NOTIFY) {
            continue;
        }
        const auto* notify = reinterpret_cast<const xcb_selection_notify_event_t*>(event.get());
        // The answers are told apart by target and not by order, so TARGETS may come first.
        if (notify->target == multiple) {
            std::printf("multiple %u\n", notify->property);
        } else if (notify->target == targets) {
            // Taken before the property is read, so that round trip is not part of the time.
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent)
                    .count();
            // A property of XCB_ATOM_NONE means that the owner refused, so there is nothing to
            // read.
            const std::size_t count = notify->property == XCB_ATOM_NONE
                                          ? 0
                                          : PropertyAtoms(connection, window, targetsProperty);
            std::printf("targets %zu %.3f\n", count, ms);
        } else {
            continue;
        }
        std::fflush(stdout);
        ++answered;
    }
    // Keeps the connection open, and with it the window and its unread properties, until the input
    // ends.
    while (std::getchar() != EOF) {
    }
    xcb_disconnect(connection);
    return 0;
}
