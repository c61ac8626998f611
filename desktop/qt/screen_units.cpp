/*
 * Derives twips per pixel from the primary screen's logical dots per inch and uses that scale to
 * express the screen's size in twips.
 */
#include "desktop/qt/screen_units.h"

#include <QGuiApplication>
#include <QScreen>

namespace desktop::qt {

namespace {

constexpr double kTwipsPerInch = 1440;

double TwipsPerPixelAt(double dotsPerInch) {
    // At 144 dots per inch this is 1440 / 144 = 10; a reading of zero or less is not divided by.
    return dotsPerInch > 0 ? kTwipsPerInch / dotsPerInch : 15;
}

}  // namespace

TwipsPerPixel PrimaryTwipsPerPixel() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return {};
    }
    return {TwipsPerPixelAt(screen->logicalDotsPerInchX()),
            TwipsPerPixelAt(screen->logicalDotsPerInchY())};
}

ui::ScreenInfo PrimaryScreenInfo() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return {};
    }
    const TwipsPerPixel scale = PrimaryTwipsPerPixel();
    const QSize size = screen->size();
    // 1920 by 1080 pixels at 15 give 28800 by 16200.
    return {size.width() * scale.x, size.height() * scale.y, scale.x, scale.y};
}

}  // namespace desktop::qt
