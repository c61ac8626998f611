/*
 * Asks the compositor how large an area its panels leave free, and does the arithmetic for placing
 * a popup in such an area. WaylandUsableSize opens a short-lived Connection, commits a layer
 * surface without contents and dispatches events until Configured holds an answer. The layer-shell
 * requests go through libwayland's generic marshalling, so the opcodes, the message tables and the
 * listener's layout must agree with one another. The two geometry functions at the end depend only
 * on their arguments.
 */
#include "desktop/qt/wayland_usable_area.h"

#include <wayland-client.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace desktop::qt {

namespace {

// The part of the wlr layer-shell protocol (zwlr_layer_shell_v1, version 1)
// that the area's size needs: a layer surface anchored to every edge, whose
// first configure event gives the size. Requests keep their opcodes.
constexpr std::uint32_t kGetLayerSurface = 0;
constexpr std::uint32_t kSetSize = 0;
constexpr std::uint32_t kSetAnchor = 1;
constexpr std::uint32_t kLayerSurfaceDestroy = 7;
constexpr std::uint32_t kLayerBackground = 0;
constexpr std::uint32_t kAnchorEveryEdge = 1 | 2 | 4 | 8;  // top, bottom, left, right

// libwayland looks up one entry per argument, so this must be as long as the longest signature
// that uses it, the four of "iiii". Null means that no interface is named for the argument.
const wl_interface* kNoTypes[] = {nullptr, nullptr, nullptr, nullptr};

// A request's index is its opcode, so requests that are not sent here must keep their places too:
// destroy is entry 7, counted from 0, as in kLayerSurfaceDestroy.
const wl_message kLayerSurfaceRequests[] = {
    {"set_size", "uu", kNoTypes},
    {"set_anchor", "u", kNoTypes},
    {"set_exclusive_zone", "i", kNoTypes},
    {"set_margin", "iiii", kNoTypes},
    {"set_keyboard_interactivity", "u", kNoTypes},
    {"get_popup", "o", kNoTypes},
    {"ack_configure", "u", kNoTypes},
    {"destroy", "", kNoTypes},
};
const wl_message kLayerSurfaceEvents[] = {
    {"configure", "uuu", kNoTypes},
    {"closed", "", kNoTypes},
};
// The 8 and the 2 are the lengths of the request and event tables and must change with them.
const wl_interface kLayerSurfaceInterface = {"zwlr_layer_surface_v1", 1, 8,
                                             kLayerSurfaceRequests,   2, kLayerSurfaceEvents};

// One entry for each argument of "no?ous": the new layer surface, the surface, the output that may
// be null, then the layer and the name, which have no interface.
const wl_interface* kGetLayerSurfaceTypes[] = {&kLayerSurfaceInterface, &wl_surface_interface,
                                               &wl_output_interface, nullptr, nullptr};
const wl_message kLayerShellRequests[] = {
    {"get_layer_surface", "no?ous", kGetLayerSurfaceTypes},
};
const wl_interface kLayerShellInterface = {"zwlr_layer_shell_v1", 1, 1,
                                           kLayerShellRequests,   0, nullptr};

struct DisplayCloser {
    void operator()(wl_display* display) const { wl_display_disconnect(display); }
};

// Frees only the client's side and sends no destroy request; the compositor drops its objects when
// the connection closes.
struct ProxyDestroyer {
    void operator()(void* proxy) const { wl_proxy_destroy(static_cast<wl_proxy*>(proxy)); }
};

template <typename T>
using Owned = std::unique_ptr<T, ProxyDestroyer>;

struct Globals {
    Owned<wl_compositor> compositor;
    Owned<wl_proxy> layerShell;
};

void OnGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
              std::uint32_t) {
    auto* globals = static_cast<Globals*>(data);
    if (std::strcmp(interface, wl_compositor_interface.name) == 0 && !globals->compositor) {
        globals->compositor.reset(static_cast<wl_compositor*>(
            wl_registry_bind(registry, name, &wl_compositor_interface, 1)));
    } else if (std::strcmp(interface, kLayerShellInterface.name) == 0 && !globals->layerShell) {
        globals->layerShell.reset(
            static_cast<wl_proxy*>(wl_registry_bind(registry, name, &kLayerShellInterface, 1)));
    }
}

void OnGlobalRemove(void*, wl_registry*, std::uint32_t) {}

constexpr wl_registry_listener kRegistryListener{OnGlobal, OnGlobalRemove};

struct Configured {
    std::optional<QSize> size;
    bool closed = false;
};

// libwayland treats a listener as an array of function pointers indexed by event opcode, so the
// members must stand in the order of kLayerSurfaceEvents.
struct LayerSurfaceListener {
    void (*configure)(void* data, wl_proxy* surface, std::uint32_t serial, std::uint32_t width,
                      std::uint32_t height);
    void (*closed)(void* data, wl_proxy* surface);
};

void OnConfigure(void* data, wl_proxy*, std::uint32_t, std::uint32_t width, std::uint32_t height) {
    static_cast<Configured*>(data)->size = QSize(static_cast<int>(width), static_cast<int>(height));
}

void OnClosed(void* data, wl_proxy*) {
    static_cast<Configured*>(data)->closed = true;
}

const LayerSurfaceListener kLayerSurfaceListener{OnConfigure, OnClosed};

// A connection of its own to the session's compositor, with the globals
// bound that the area needs.
struct Connection {
    // Declared first and therefore destroyed last: the proxies below must be gone before the
    // display is disconnected.
    std::unique_ptr<wl_display, DisplayCloser> display;
    Owned<wl_registry> registry;
    Globals globals;

    bool Open() {
        // With the variable unset, wl_display_connect(nullptr) would try a default socket name
        // instead of failing.
        const char* session = std::getenv("WAYLAND_DISPLAY");
        if (session == nullptr || *session == '\0') {
            return false;
        }
        display.reset(wl_display_connect(nullptr));
        if (!display) {
            return false;
        }
        registry.reset(wl_display_get_registry(display.get()));
        wl_registry_add_listener(registry.get(), &kRegistryListener, &globals);
        return wl_display_roundtrip(display.get()) >= 0 && globals.compositor && globals.layerShell;
    }
};

}  // namespace

bool WaylandCompositorHasLayerShell() {
    // The connection lasts only for this check. A failure to connect is remembered as false for
    // the rest of the process too.
    static const bool offered = [] {
        Connection connection;
        return connection.Open();
    }();
    return offered;
}

std::optional<QSize> WaylandUsableSize() {
    Connection connection;
    if (!connection.Open()) {
        return std::nullopt;
    }
    wl_display* const display = connection.display.get();
    Globals& globals = connection.globals;
    // Declared after the connection, so it is destroyed before the display is disconnected.
    const Owned<wl_surface> surface(wl_compositor_create_surface(globals.compositor.get()));
    // The first nullptr holds the place of the new object's id, which libwayland fills in; the
    // second is the output, whose choice is thereby left to the compositor.
    auto* layerSurface = wl_proxy_marshal_flags(
        globals.layerShell.get(), kGetLayerSurface, &kLayerSurfaceInterface, 1, 0, nullptr,
        surface.get(), nullptr, kLayerBackground, "clipmaven-usable-area");
    if (layerSurface == nullptr) {
        return std::nullopt;
    }
    Configured configured;
    wl_proxy_add_listener(layerSurface,
                          reinterpret_cast<void (**)(void)>(
                              const_cast<LayerSurfaceListener*>(&kLayerSurfaceListener)),
                          &configured);
    wl_proxy_marshal_flags(layerSurface, kSetAnchor, nullptr, 1, 0, kAnchorEveryEdge);
    // Zero leaves a dimension to the compositor, which the protocol allows only with both opposite
    // edges anchored. The exclusive zone keeps its default of 0, which makes the compositor fit
    // the surface around the zones of panels.
    wl_proxy_marshal_flags(layerSurface, kSetSize, nullptr, 1, 0, 0U, 0U);
    // The first commit carries no buffer: the compositor answers with the
    // size, and the surface is never shown.
    wl_surface_commit(surface.get());
    // A round trip only proves that the requests were handled; the configure event may come later,
    // hence the loop. A closed surface or a connection error ends it without a size.
    while (!configured.size && !configured.closed) {
        if (wl_display_roundtrip(display) < 0) {
            break;
        }
    }
    // The flag frees the proxy along with sending the request, so the round trip after it can no
    // longer write to configured.
    wl_proxy_marshal_flags(layerSurface, kLayerSurfaceDestroy, nullptr, 1, WL_MARSHAL_FLAG_DESTROY);
    wl_display_roundtrip(display);
    // A configure with a zero dimension leaves that dimension to the client, so it tells nothing
    // about the area.
    if (!configured.size || configured.size->isEmpty()) {
        return std::nullopt;
    }
    return configured.size;
}

// On a 1920x1080 screen at 0,0 with a usable size of 1920x1040, a press at 1800,10 is above the
// centre (959,539), so the missing 40 pixels are put at the top: the result starts at 0,40 and is
// 1920x1040.
QRect UsableAreaFor(QRect screen, QSize usable, QPoint at) {
    // Keeps the area within the screen if the reported size is larger. The screen must not be
    // empty, since std::clamp needs its lower bound of 1 to be no more than the upper.
    const int width = std::clamp(usable.width(), 1, screen.width());
    const int height = std::clamp(usable.height(), 1, screen.height());
    const QPoint centre = screen.center();
    // QRect::right() is the last column inside the rectangle, so the edge is right() + 1.
    const int left = at.x() < centre.x() ? screen.right() + 1 - width : screen.left();
    const int top = at.y() < centre.y() ? screen.bottom() + 1 - height : screen.top();
    return {left, top, width, height};
}

// In an area from 0 to 1920 wide, a popup 300 wide at x 1800 moves to 1620. For a popup larger
// than the area, std::max keeps the upper bound from falling below the lower, and the popup starts
// at the area's left or top edge.
QPoint PopupPositionWithin(QPoint topLeft, QSize size, QRect area) {
    const int x = std::clamp(topLeft.x(), area.left(),
                             std::max(area.left(), area.right() + 1 - size.width()));
    const int y = std::clamp(topLeft.y(), area.top(),
                             std::max(area.top(), area.bottom() + 1 - size.height()));
    return {x, y};
}

}  // namespace desktop::qt
