#pragma once

#include <string_view>

namespace desktop::qt {

// Whether the Wayland compositor of this session (WAYLAND_DISPLAY) offers a
// global of the named interface. False without a Wayland session. Asked once
// per interface and process: the compositor's globals of this kind do not
// come and go.
bool WaylandCompositorOffers(std::string_view interfaceName);

}  // namespace desktop::qt
