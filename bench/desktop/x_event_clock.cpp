// Prints, on the monotonic clock the benchmark reads too, the moments at
// which events that the desktop benchmark waits for happen:
//   "popup <seconds>"   an override-redirect window (a popup menu) is mapped;
//   "closed <seconds>"  such a window is unmapped (the menu closed);
//   "owner <seconds>"   a client takes the CLIPBOARD selection;
//   "read <seconds>"    a process that read the file named as the argument,
//                       if any, closes it;
//   "drawn <seconds>"   a mapped popup was drawn into (DAMAGE);
//   "sent <seconds>"    it has pressed and released a key itself (through
//                       XTEST), asked to by a line "return" or "key <keycode>"
//                       on its input.
// Waiting on events instead of polling the server makes the figures exact.
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xfixes.h>
#include <xcb/xtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <set>
#include <string>

namespace {

double Now() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

xcb_atom_t ClipboardAtom(xcb_connection_t* connection) {
    const char* name = "CLIPBOARD";
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name),
                              nullptr),
        &std::free);
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

class Clock {
public:
    explicit Clock(xcb_connection_t* connection)
        : connection_(connection),
          xfixes_(xcb_get_extension_data(connection, &xcb_xfixes_id)),
          damage_(xcb_get_extension_data(connection, &xcb_damage_id)) {
        if (Drawing()) {
            std::free(xcb_damage_query_version_reply(
                connection, xcb_damage_query_version(connection, 1, 1), nullptr));
        }
    }

    void Report(const xcb_generic_event_t& event) {
        const double at = Now();
        const int type = event.response_type & 0x7F;
        if (type == XCB_MAP_NOTIFY) {
            const auto& map = reinterpret_cast<const xcb_map_notify_event_t&>(event);
            if (map.override_redirect) {
                popups_.insert(map.window);
                std::printf("popup %.6f\n", at);
                WatchDrawing(map.window);
            }
        } else if (type == XCB_UNMAP_NOTIFY) {
            const auto& unmap = reinterpret_cast<const xcb_unmap_notify_event_t&>(event);
            if (popups_.erase(unmap.window) > 0) {
                std::printf("closed %.6f\n", at);
            }
        } else if (Drawing() && type == damage_->first_event + XCB_DAMAGE_NOTIFY) {
            const auto& notify = reinterpret_cast<const xcb_damage_notify_event_t&>(event);
            // Taking the damage away arms the next notification.
            xcb_damage_subtract(connection_, notify.damage, XCB_NONE, XCB_NONE);
            xcb_flush(connection_);
            std::printf("drawn %.6f\n", at);
        } else if (xfixes_ && xfixes_->present &&
                   type == xfixes_->first_event + XCB_XFIXES_SELECTION_NOTIFY) {
            const auto& notify =
                reinterpret_cast<const xcb_xfixes_selection_notify_event_t&>(event);
            if (notify.owner != XCB_WINDOW_NONE) {
                std::printf("owner %.6f\n", at);
            }
        }
    }

private:
    bool Drawing() const { return damage_ && damage_->present; }

    void WatchDrawing(xcb_window_t window) {
        if (Drawing()) {
            xcb_damage_create(connection_, xcb_generate_id(connection_), window,
                              XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
            xcb_flush(connection_);
        }
    }

    xcb_connection_t* connection_;
    const xcb_query_extension_reply_t* xfixes_;
    const xcb_query_extension_reply_t* damage_;
    std::set<xcb_window_t> popups_;
};

// The key code of the Return key, 0 when the keyboard has none.
xcb_keycode_t ReturnKey(xcb_connection_t* connection) {
    constexpr xcb_keysym_t kReturn = 0xff0d;
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> reply(
        xcb_get_keyboard_mapping_reply(connection,
                                       xcb_get_keyboard_mapping(connection, setup->min_keycode,
                                                                static_cast<std::uint8_t>(count)),
                                       nullptr),
        &std::free);
    if (!reply) {
        return 0;
    }
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(reply.get());
    for (int code = 0; code < count; ++code) {
        if (syms[code * reply->keysyms_per_keycode] == kReturn) {
            return static_cast<xcb_keycode_t>(setup->min_keycode + code);
        }
    }
    return 0;
}

void PressKey(xcb_connection_t* connection, xcb_keycode_t key) {
    std::printf("sent %.6f\n", Now());
    xcb_test_fake_input(connection, XCB_KEY_PRESS, key, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(connection, XCB_KEY_RELEASE, key, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(connection);
}

// Commands on standard input, a line each; false once it has ended.
bool RunCommands(xcb_connection_t* connection, xcb_keycode_t returnKey, std::string& pending) {
    char buffer[256];
    const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (got <= 0) {
        return false;
    }
    pending.append(buffer, static_cast<std::size_t>(got));
    for (std::size_t end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
        const std::string line = pending.substr(0, end);
        pending.erase(0, end + 1);
        if (line == "return") {
            PressKey(connection, returnKey);
        } else if (line.rfind("key ", 0) == 0) {
            PressKey(connection, static_cast<xcb_keycode_t>(std::atoi(line.c_str() + 4)));
        }
    }
    return true;
}

void ReportReads(int watch) {
    alignas(inotify_event) char buffer[4096];
    const ssize_t got = ::read(watch, buffer, sizeof buffer);
    const double at = Now();
    for (ssize_t offset = 0; offset < got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
        if (event->mask & IN_CLOSE_NOWRITE) {
            std::printf("read %.6f\n", at);
        }
        offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
}

}  // namespace

int main(int argc, char** argv) {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, screen->root, XCB_CW_EVENT_MASK, &mask);

    std::free(xcb_xfixes_query_version_reply(connection, xcb_xfixes_query_version(connection, 5, 0),
                                             nullptr));
    xcb_xfixes_select_selection_input(connection, screen->root, ClipboardAtom(connection),
                                      XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER);
    xcb_flush(connection);
    const int watch = inotify_init1(IN_CLOEXEC);
    if (argc > 1 && inotify_add_watch(watch, argv[1], IN_CLOSE_NOWRITE) < 0) {
        std::fprintf(stderr, "cannot watch %s\n", argv[1]);
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);

    Clock clock(connection);
    const xcb_keycode_t returnKey = ReturnKey(connection);
    std::string pending;
    pollfd sources[3] = {{xcb_get_file_descriptor(connection), POLLIN, 0},
                         {watch, POLLIN, 0},
                         {STDIN_FILENO, POLLIN, 0}};
    while (!xcb_connection_has_error(connection)) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            clock.Report(*event);
            std::free(event);
        }
        std::fflush(stdout);
        if (::poll(sources, 3, -1) < 0) {
            continue;
        }
        if ((sources[2].revents & (POLLIN | POLLHUP)) &&
            !RunCommands(connection, returnKey, pending)) {
            sources[2].fd = -1;
        }
        if (sources[1].revents & POLLIN) {
            ReportReads(watch);
            std::fflush(stdout);
        }
    }
    return 0;
}
