#pragma once

#include <cstdint>
#include <optional>

namespace ui {

// Rounds to the nearest integer, an exact half to the even neighbour.
double RoundHalfEven(double value);

// Conversions to fixed-width integers with half-to-even rounding; empty when
// the rounded value does not fit (the conversion fails).
std::optional<std::int16_t> ToInt16(double value);
std::optional<std::int32_t> ToInt32(double value);

// Twips (1/1440 inch) to screen pixels with the screen's twips per pixel.
int TwipsToPixels(double twips, double twipsPerPixel);
double PixelsToTwips(int pixels, double twipsPerPixel);

}  // namespace ui
