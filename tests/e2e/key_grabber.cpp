// Another program that holds a key combination: grabs it on the X root
// window (as a shortcut daemon does), says "grabbed" and holds it until it
// is ended. Arguments: the keysym and the modifier mask, in hexadecimal.
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

// Looks up the keycode that carries the keysym, grabs it on the root window and then blocks in the
// event loop, because the grab lasts only as long as the connection. It returns 2 for wrong usage
// and 1 when the display, the key or the grab cannot be had.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: key_grabber KEYSYM MODIFIERS\n");
        return 2;
    }
    const auto keysym = static_cast<xcb_keysym_t>(std::strtoul(argv[1], nullptr, 16));
    const auto modifiers = static_cast<std::uint16_t>(std::strtoul(argv[2], nullptr, 16));
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    // xcb_connect does not return null on failure, so the error has to be asked for.
    if (xcb_connection_has_error(connection)) {
        return 1;
    }
    const xcb_setup_t* setup = xcb_get_setup(connection);
    xcb_screen_t* screen = xcb_setup_roots_iterator(setup).data;
    // Both ends are included: keycodes 8 to 255 make 248.
    const int count = setup->max_keycode - setup->min_keycode + 1;
    std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> mapping(
        xcb_get_keyboard_mapping_reply(
            connection,
            xcb_get_keyboard_mapping(connection, setup->min_keycode, static_cast<std::uint8_t>(count)),
            nullptr),
        &std::free);
    if (!mapping) {
        return 1;
    }
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(mapping.get());
    for (int k = 0; k < count; ++k) {
        // Each keycode has a row of keysyms_per_keycode entries. Only the first, unshifted one is
        // compared, so the argument must be the keysym of the bare key.
        if (syms[k * mapping->keysyms_per_keycode] == keysym) {
            const auto keycode = static_cast<xcb_keycode_t>(setup->min_keycode + k);
            // The checked request waits for the server's verdict; an error comes back, for
            // example, when another client already holds this combination.
            std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> error(
                xcb_request_check(connection,
                                  xcb_grab_key_checked(connection, 0, screen->root, modifiers,
                                                       keycode, XCB_GRAB_MODE_ASYNC,
                                                       XCB_GRAB_MODE_ASYNC)),
                &std::free);
            if (error) {
                return 1;
            }
            std::printf("grabbed\n");
            // Standard output to a pipe is buffered, and the process now blocks, so a reader would
            // not see the line without this.
            std::fflush(stdout);
            while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
                std::free(event);
            }
            return 0;
        }
    }
    return 1;
}
