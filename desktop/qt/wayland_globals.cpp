/*
 * Finds out over a short connection of its own whether the compositor announces a global.
 * WaylandCompositorOffers looks among the remembered answers first and calls AskCompositor for a
 * name it has not met; the registry listener reports back through a Search on that function's
 * stack.
 */
#include "desktop/qt/wayland_globals.h"

#include <wayland-client.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

namespace desktop::qt {

namespace {

struct DisplayCloser {
    void operator()(wl_display* display) const { wl_display_disconnect(display); }
};

struct RegistryDestroyer {
    void operator()(wl_registry* registry) const { wl_registry_destroy(registry); }
};

struct Search {
    std::string_view wanted;
    bool found = false;
};

void OnGlobal(void* data, wl_registry*, std::uint32_t, const char* interface, std::uint32_t) {
    auto* search = static_cast<Search*>(data);
    search->found = search->found || search->wanted == interface;
}

void OnGlobalRemove(void*, wl_registry*, std::uint32_t) {}

constexpr wl_registry_listener kListener{OnGlobal, OnGlobalRemove};

bool AskCompositor(std::string_view interfaceName) {
    const char* session = std::getenv("WAYLAND_DISPLAY");
    if (session == nullptr || *session == '\0') {
        return false;
    }
    const std::unique_ptr<wl_display, DisplayCloser> display(wl_display_connect(nullptr));
    if (!display) {
        return false;
    }
    // Declared after the display, the registry is destroyed before it, while the connection is
    // still open.
    const std::unique_ptr<wl_registry, RegistryDestroyer> registry(
        wl_display_get_registry(display.get()));
    Search search{interfaceName};
    wl_registry_add_listener(registry.get(), &kListener, &search);
    // The globals arrive before the roundtrip's own reply, so one trip delivers them; a failed
    // trip counts as not offered.
    return wl_display_roundtrip(display.get()) >= 0 && search.found;
}

}  // namespace

bool WaylandCompositorOffers(std::string_view interfaceName) {
    // A failed query is remembered as false, just like a plain no.
    static std::map<std::string, bool, std::less<>> answers;
    const auto known = answers.find(interfaceName);
    if (known != answers.end()) {
        return known->second;
    }
    const bool offered = AskCompositor(interfaceName);
    answers.emplace(std::string(interfaceName), offered);
    return offered;
}

}  // namespace desktop::qt
