#pragma once

#include <optional>

#include "ui/menu.h"
#include "ui/popup_flags.h"

namespace desktop::qt {

// A popup that the program asked for while a notification-area host wanted
// the icon's menu: the host draws it instead.
struct CapturedMenu {
    ui::Menu* menu = nullptr;
    ui::PopupFlags flags = ui::PopupFlags::None;
    std::optional<int> defaultItem;
};

// Whether the popup that a press over a tray icon opens, while it is
// delivered to the owner window, is to be captured for the host rather than
// shown. Where the press was is not part of it: in an X11 session the
// pointer is known, and in a Wayland session the pointer catcher weighs the
// host's point (PointerCatcher::SetHostPoint).
class TrayPress {
public:
    // For its lifetime popups are captured; Taken() gives the last one.
    class Capturing {
    public:
        explicit Capturing(TrayPress& press) : press_(press) {
            press.capturing_ = true;
            press.captured_.reset();
        }
        Capturing(const Capturing&) = delete;
        Capturing& operator=(const Capturing&) = delete;
        ~Capturing() { press_.capturing_ = false; }

        const std::optional<CapturedMenu>& Taken() const { return press_.captured_; }

    private:
        TrayPress& press_;
    };

    bool IsCapturing() const { return capturing_; }
    void Capture(const CapturedMenu& menu) { captured_ = menu; }

private:
    bool capturing_ = false;
    std::optional<CapturedMenu> captured_;
};

}  // namespace desktop::qt
