#pragma once

#include <QPoint>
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

// What a press over a tray icon brings along while it is delivered to the
// owner window: the point where the host says the press was, which stands
// for the pointer, and whether the popup it opens is to be captured for the
// host rather than shown.
class TrayPress {
public:
    // For its lifetime the pointer counts as being at `at`.
    class At {
    public:
        At(TrayPress& press, QPoint at) : press_(press), saved_(press.point_) { press.point_ = at; }
        At(const At&) = delete;
        At& operator=(const At&) = delete;
        ~At() { press_.point_ = saved_; }

    private:
        TrayPress& press_;
        std::optional<QPoint> saved_;
    };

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

    const std::optional<QPoint>& Point() const { return point_; }
    bool IsCapturing() const { return capturing_; }
    void Capture(const CapturedMenu& menu) { captured_ = menu; }

private:
    std::optional<QPoint> point_;
    bool capturing_ = false;
    std::optional<CapturedMenu> captured_;
};

}  // namespace desktop::qt
