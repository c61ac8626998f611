/*
 * Derives twips per pixel and the screen size in twips from the screen's logical resolution.
 * Nothing is cached: each call asks the platform again.
 */
#include "desktop/win32/screen_units.h"

#include "desktop/win32/win32_api.h"

namespace desktop::win32 {

namespace {

constexpr double kTwipsPerInch = 1440;
constexpr int kDefaultDotsPerInch = 96;

struct DotsPerInch {
    int x = kDefaultDotsPerInch;
    int y = kDefaultDotsPerInch;
};

// Falls back to 96 per axis when there is no device context or it reports zero or less, so callers
// can divide by the result.
DotsPerInch ScreenDotsPerInch() {
    DotsPerInch dots;
    if (HDC screen = ::GetDC(nullptr)) {
        dots.x = ::GetDeviceCaps(screen, LOGPIXELSX);
        dots.y = ::GetDeviceCaps(screen, LOGPIXELSY);
        ::ReleaseDC(nullptr, screen);
    }
    if (dots.x <= 0) {
        dots.x = kDefaultDotsPerInch;
    }
    if (dots.y <= 0) {
        dots.y = kDefaultDotsPerInch;
    }
    return dots;
}

}  // namespace

TwipsPerPixel ScreenTwipsPerPixel() {
    const DotsPerInch dots = ScreenDotsPerInch();
    // At 144 dots per inch this gives 1440 / 144 = 10 twips per pixel.
    return {kTwipsPerInch / dots.x, kTwipsPerInch / dots.y};
}

int ScreenDotsPerInchY() {
    return ScreenDotsPerInch().y;
}

ui::ScreenInfo PrimaryScreenInfo() {
    const TwipsPerPixel scale = ScreenTwipsPerPixel();
    // A screen 1920 pixels wide at 96 dots per inch is 1920 * 15 = 28800 twips wide.
    return {::GetSystemMetrics(SM_CXSCREEN) * scale.x, ::GetSystemMetrics(SM_CYSCREEN) * scale.y,
            scale.x, scale.y};
}

}  // namespace desktop::win32
