/*
 * Places windows and the mouse pointer, taking positions in twips and fitting them to the screen's
 * pixels. Centring ends in MoveWindow, so a centred window also lands on a whole pixel. The
 * pointer is aimed from the window's current left and top, so a caller must move the window first.
 */
#include "config/placement.h"

#include <cstdint>
#include <optional>

#include "ui/units.h"

namespace config {

namespace {

// The free space rounded to whole twips, then halved toward zero.
std::optional<std::int32_t> HalfOfFreeSpace(double screenSize, double windowSize) {
    // A window of 5640 on a screen of 15360 leaves 9720, half of which is 4860. A window larger
    // than the screen gives a negative half and so starts beyond the screen's edge.
    const std::optional<std::int32_t> free = ui::ToInt32(screenSize - windowSize);
    if (!free) {
        return std::nullopt;
    }
    return *free / 2;
}

}  // namespace

void CenterOnScreen(ui::Desktop& desktop, ui::Window& window) {
    if (window.State() != ui::WindowState::Normal) {
        return;
    }
    const ui::ScreenInfo screen = desktop.Screen();
    const std::optional<std::int32_t> top = HalfOfFreeSpace(screen.heightTwips, window.Height());
    const std::optional<std::int32_t> halfWidth =
        HalfOfFreeSpace(screen.widthTwips, window.Width());
    // If either half is missing the window is not moved at all, rather than centred in one
    // direction only.
    if (!top || !halfWidth) {
        return;
    }
    // The 16-bit left offset overflows on screens wider than about 4400
    // pixels; such a screen still has a middle, and the window goes there.
    const std::optional<std::int16_t> narrowLeft = ui::ToInt16(*halfWidth);
    const std::int32_t left = narrowLeft ? *narrowLeft : *halfWidth;
    MoveWindow(desktop, window, left, *top);
}

void MoveWindow(ui::Desktop& desktop, ui::Window& window, double left, double top) {
    const ui::ScreenInfo screen = desktop.Screen();
    // Without a usable pixel size the conversion below would divide by zero or flip signs, so the
    // window goes to the exact point. At 15 twips per pixel, a left of 3605 becomes pixel 240 and
    // then 3600.
    if (screen.twipsPerPixelX <= 0 || screen.twipsPerPixelY <= 0) {
        window.Move(left, top);
        return;
    }
    window.Move(
        ui::PixelsToTwips(ui::TwipsToPixels(left, screen.twipsPerPixelX), screen.twipsPerPixelX),
        ui::PixelsToTwips(ui::TwipsToPixels(top, screen.twipsPerPixelY), screen.twipsPerPixelY));
}

void PointAtButton(ui::Desktop& desktop, const ui::Window& window, const ui::Button& button,
                   double frameOffsetY) {
    const ui::ScreenInfo screen = desktop.Screen();
    const ui::Geometry& place = button.Place();
    // The button's place is relative to the client area, so the window's left and the frame offset
    // are added before the change to pixels. With the window at 3000 and a button at 1000 of width
    // 880, 3000 + 1000 + 440 + 60 = 4500 twips, or pixel 300 at 15 twips each.
    const std::optional<std::int32_t> x = ui::ToInt32(
        (window.Left() + place.left + place.width / 2 + kFrameOffsetX) / screen.twipsPerPixelX);
    const std::optional<std::int32_t> y = ui::ToInt32(
        (window.Top() + place.top + place.height / 2 + frameOffsetY) / screen.twipsPerPixelY);
    // A target that does not fit leaves the pointer where it is.
    if (!x || !y) {
        return;
    }
    desktop.SetCursorPos(*x, *y);
}

}  // namespace config
