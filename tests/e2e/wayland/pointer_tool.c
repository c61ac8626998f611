/* Moves and clicks the pointer of a wlroots compositor's seat through the
 * virtual-pointer protocol, for the end-to-end tests (a headless seat has no
 * pointer of its own).
 *
 *   clipmaven-pointer WIDTH HEIGHT
 *
 * WIDTH and HEIGHT are the size of the output layout. The tool reads steps
 * from its input, one a line:
 *   move X Y      put the pointer at layout position X, Y
 *   press B       press button B (left, right or middle)
 *   release B     release it
 *   click B       press and release it
 * Every step is a frame of its own; once the compositor has handled it the
 * tool answers "ok" (or "error: ..." for a step it cannot take). The pointer
 * lives until the input ends: sway 1.7 may crash when a virtual pointer goes
 * away, so a rig keeps one tool running for the whole session. */
#include <linux/input-event-codes.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <wayland-client.h>

#include "virtual-pointer-v1-client.h"

struct globals {
    struct wl_seat* seat;
    struct zwlr_virtual_pointer_manager_v1* manager;
};

static void on_global(void* data, struct wl_registry* registry, uint32_t name,
                      const char* interface, uint32_t version) {
    struct globals* found = data;
    (void)version;
    if (strcmp(interface, wl_seat_interface.name) == 0 && found->seat == NULL) {
        found->seat = wl_registry_bind(registry, name, &wl_seat_interface, 1);
    } else if (strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0) {
        found->manager =
            wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1);
    }
}

static void on_global_remove(void* data, struct wl_registry* registry, uint32_t name) {
    (void)data;
    (void)registry;
    (void)name;
}

static const struct wl_registry_listener registry_listener = {on_global, on_global_remove};

static uint32_t now_ms(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (uint32_t)(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

static int button_code(const char* name) {
    if (strcmp(name, "left") == 0)
        return BTN_LEFT;
    if (strcmp(name, "right") == 0)
        return BTN_RIGHT;
    if (strcmp(name, "middle") == 0)
        return BTN_MIDDLE;
    return -1;
}

static int number(const char* text, long* value) {
    char* end = NULL;
    *value = strtol(text, &end, 10);
    return end != text && *end == '\0' && *value >= 0;
}

static int usage(void) {
    fprintf(stderr, "usage: clipmaven-pointer WIDTH HEIGHT, with steps on the input\n");
    return 2;
}

static void button(struct zwlr_virtual_pointer_v1* pointer, int code, uint32_t state) {
    zwlr_virtual_pointer_v1_button(pointer, now_ms(), (uint32_t)code, state);
    zwlr_virtual_pointer_v1_frame(pointer);
}

/* Sends one step; the error text for a step that is not understood. */
static const char* take_step(struct wl_display* display, struct zwlr_virtual_pointer_v1* pointer,
                             long width, long height, char* line) {
    char* words[4] = {NULL, NULL, NULL, NULL};
    int count = 0;
    for (char* word = strtok(line, " \t\r\n"); word != NULL && count < 4;
         word = strtok(NULL, " \t\r\n")) {
        words[count++] = word;
    }
    if (count == 3 && strcmp(words[0], "move") == 0) {
        long x = 0, y = 0;
        if (!number(words[1], &x) || !number(words[2], &y) || x >= width || y >= height) {
            return "position outside the layout";
        }
        zwlr_virtual_pointer_v1_motion_absolute(pointer, now_ms(), (uint32_t)x, (uint32_t)y,
                                                (uint32_t)width, (uint32_t)height);
        zwlr_virtual_pointer_v1_frame(pointer);
        return NULL;
    }
    const int code = count == 2 ? button_code(words[1]) : -1;
    if (code < 0) {
        return "unknown step";
    }
    const int pressing = strcmp(words[0], "press") == 0 || strcmp(words[0], "click") == 0;
    const int releasing = strcmp(words[0], "release") == 0 || strcmp(words[0], "click") == 0;
    if (!pressing && !releasing) {
        return "unknown step";
    }
    if (pressing) {
        button(pointer, code, WL_POINTER_BUTTON_STATE_PRESSED);
    }
    if (pressing && releasing) {
        wl_display_roundtrip(display);
    }
    if (releasing) {
        button(pointer, code, WL_POINTER_BUTTON_STATE_RELEASED);
    }
    return NULL;
}

int main(int argc, char** argv) {
    long width = 0, height = 0;
    if (argc != 3 || !number(argv[1], &width) || !number(argv[2], &height) || width == 0 ||
        height == 0) {
        return usage();
    }
    struct wl_display* display = wl_display_connect(NULL);
    if (display == NULL) {
        fprintf(stderr, "clipmaven-pointer: no Wayland display\n");
        return 1;
    }
    struct globals found = {NULL, NULL};
    struct wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registry_listener, &found);
    wl_display_roundtrip(display);
    if (found.manager == NULL || found.seat == NULL) {
        fprintf(stderr, "clipmaven-pointer: the compositor offers no virtual pointer\n");
        return 1;
    }
    struct zwlr_virtual_pointer_v1* pointer =
        zwlr_virtual_pointer_manager_v1_create_virtual_pointer(found.manager, found.seat);
    setvbuf(stdout, NULL, _IOLBF, 0);
    char line[256];
    while (fgets(line, sizeof line, stdin) != NULL) {
        const char* error = take_step(display, pointer, width, height, line);
        if (wl_display_roundtrip(display) < 0) {
            fprintf(stderr, "clipmaven-pointer: the compositor closed the connection\n");
            return 1;
        }
        if (error != NULL) {
            printf("error: %s\n", error);
        } else {
            printf("ok\n");
        }
    }
    zwlr_virtual_pointer_v1_destroy(pointer);
    wl_display_roundtrip(display);
    wl_display_disconnect(display);
    return 0;
}
