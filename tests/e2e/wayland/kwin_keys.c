/* Presses keys at KWin's own input through its fake-input protocol
 * (org_kde_kwin_fake_input), as a keyboard of the seat would: KWin's global
 * shortcuts see them, and the window KWin has made active gets them.
 *
 *   clipmaven-kwin-keys KEY...
 *
 * Each KEY is a combination of evdev key codes joined by '+', pressed in
 * order and released in reverse ("29+56+47" is Ctrl+Alt+V). The tool ends
 * once KWin has handled every key. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <wayland-client.h>

#include "fake-input-client.h"

enum { kMaxKeys = 8, kReleased = 0, kPressed = 1 };

static void on_global(void* data, struct wl_registry* registry, uint32_t name,
                      const char* interface, uint32_t version) {
    struct org_kde_kwin_fake_input** input = data;
    if (strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 && version >= 4) {
        *input = wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, 4);
    }
}

static void on_global_remove(void* data, struct wl_registry* registry, uint32_t name) {
    (void)data;
    (void)registry;
    (void)name;
}

static const struct wl_registry_listener registry_listener = {on_global, on_global_remove};

static int parse_keys(const char* text, uint32_t* keys) {
    int count = 0;
    char* end = NULL;
    while (*text != '\0' && count < kMaxKeys) {
        const unsigned long code = strtoul(text, &end, 10);
        if (end == text || (*end != '+' && *end != '\0')) {
            return -1;
        }
        keys[count++] = (uint32_t)code;
        text = *end == '+' ? end + 1 : end;
    }
    return *text == '\0' ? count : -1;
}

int main(int argc, char** argv) {
    struct wl_display* display = wl_display_connect(NULL);
    if (display == NULL) {
        fprintf(stderr, "no Wayland display\n");
        return 1;
    }
    struct org_kde_kwin_fake_input* input = NULL;
    struct wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registry_listener, &input);
    wl_display_roundtrip(display);
    if (input == NULL) {
        fprintf(stderr, "the compositor has no fake input of version 4\n");
        return 1;
    }
    org_kde_kwin_fake_input_authenticate(input, "Clipmaven tests", "end-to-end tests");
    for (int i = 1; i < argc; ++i) {
        uint32_t keys[kMaxKeys];
        const int count = parse_keys(argv[i], keys);
        if (count <= 0) {
            fprintf(stderr, "not a key combination: %s\n", argv[i]);
            return 2;
        }
        for (int k = 0; k < count; ++k) {
            org_kde_kwin_fake_input_keyboard_key(input, keys[k], kPressed);
        }
        for (int k = count - 1; k >= 0; --k) {
            org_kde_kwin_fake_input_keyboard_key(input, keys[k], kReleased);
        }
        wl_display_roundtrip(display);
    }
    wl_display_disconnect(display);
    return 0;
}
