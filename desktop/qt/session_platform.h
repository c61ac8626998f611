#pragma once

#include <optional>
#include <string_view>

namespace desktop::qt {

// What the session offers, from its environment: each value as set, or
// empty when unset.
struct SessionDisplays {
    std::string_view qtPlatform;      // QT_QPA_PLATFORM
    std::string_view waylandDisplay;  // WAYLAND_DISPLAY
    std::string_view x11Display;      // DISPLAY
};

// The Qt platform the programs ask for, or nothing to leave the choice to Qt.
// In a Wayland session a program without a focused window may neither set the
// clipboard nor move the pointer, which the tray program does from its icon's
// menu; X11 clients under XWayland may, so X11 is preferred where XWayland
// runs. A platform the user names is always kept.
std::optional<std::string_view> PreferredQtPlatform(const SessionDisplays& session);

// Whether this process runs as an X11 program through XWayland: Qt's X11
// platform in a Wayland session. Call it once the application object exists.
bool RunsOnXWayland();

// Whether this process runs on Qt's own Wayland platform (any of its
// "wayland" plugins). Call it once the application object exists.
bool RunsOnWayland();

// Sets QT_QPA_PLATFORM for this process (and the programs it starts) when a
// platform is preferred. Call it before the application object exists.
void ApplyPreferredQtPlatform();

}  // namespace desktop::qt
