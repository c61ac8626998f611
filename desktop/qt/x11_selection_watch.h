#pragma once

#include <chrono>
#include <memory>
#include <string_view>

namespace desktop::qt {

// Tells when an X selection gets a new owner (through the XFixes extension, on
// a connection of its own to the X server of DISPLAY). Under XWayland the
// compositor takes the X clipboard for itself soon after a Wayland program
// has set the Wayland one; waiting for that before this program takes the X
// clipboard keeps it this program's.
class X11SelectionWatch {
public:
    // Starts watching the named selection ("CLIPBOARD"); watches nothing
    // without an X server or XFixes.
    explicit X11SelectionWatch(std::string_view selection);
    X11SelectionWatch(const X11SelectionWatch&) = delete;
    X11SelectionWatch& operator=(const X11SelectionWatch&) = delete;
    ~X11SelectionWatch();

    // Whether it watches.
    bool Watching() const;

    // Waits up to the limit for a new owner (not the selection's release)
    // since the watch began; true when one came.
    bool WaitForNewOwner(std::chrono::milliseconds limit);

private:
    struct Connection;
    std::unique_ptr<Connection> connection_;
};

}  // namespace desktop::qt
