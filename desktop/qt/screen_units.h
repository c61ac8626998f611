#pragma once

#include "ui/desktop.h"

namespace desktop::qt {

// Twips per screen pixel in each axis: 1440 divided by the primary screen's
// logical dots per inch (15 at 96 dpi), 15 when there is no screen.
struct TwipsPerPixel {
    double x = 15;
    double y = 15;
};
TwipsPerPixel PrimaryTwipsPerPixel();

// The primary screen's size in twips with its twips per pixel.
ui::ScreenInfo PrimaryScreenInfo();

}  // namespace desktop::qt
