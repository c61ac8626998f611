#pragma once

#include "ui/desktop.h"

namespace desktop::win32 {

struct TwipsPerPixel {
    double x = 15;
    double y = 15;
};

// The screen's twips per pixel from its logical resolution (1440 / dots per
// inch; 15 at 96 dpi).
TwipsPerPixel ScreenTwipsPerPixel();
// The primary screen's size in twips with its twips per pixel.
ui::ScreenInfo PrimaryScreenInfo();
// The logical resolution, vertically, in dots per inch (for font heights).
int ScreenDotsPerInchY();

}  // namespace desktop::win32
