#pragma once

namespace desktop::qt {

// What decides whether the program serves the X CLIPBOARD selection itself.
struct X11ClipboardSession {
    bool x11Platform = false;        // Qt runs on its X11 platform
    bool waylandPlatform = false;    // Qt runs on its Wayland platform
    bool x11Display = false;         // DISPLAY is set (under Wayland: XWayland)
    bool offersDataControl = false;  // the Wayland compositor offers data-control
};

// On Qt's X11 platform the program serves the X clipboard, as X programs do.
// On Qt's Wayland platform a compositor without data-control (mutter) gives
// the Wayland clipboard only to a focused window, which the tray program has
// none of when an entry is chosen, but passes the X clipboard on to Wayland
// programs: there the program serves the X clipboard through XWayland too.
// With data-control (sway, KDE) the program sets the Wayland clipboard
// through it instead.
bool ServesX11Clipboard(const X11ClipboardSession& session);

// This process's session. Call it once the application object exists.
X11ClipboardSession CurrentX11ClipboardSession();

}  // namespace desktop::qt
