/*
 * Rounds exact halves to even and converts doubles to integers, giving nothing for NaN, infinities
 * and values out of range. The pixel conversion builds on this and turns such a failure into 0.
 */
#include "ui/units.h"

#include <cmath>
#include <limits>

namespace ui {

double RoundHalfEven(double value) {
    const double floor = std::floor(value);
    const double fraction = value - floor;
    if (fraction > 0.5) {
        return floor + 1.0;
    }
    if (fraction < 0.5) {
        return floor;
    }
    // 2.5 gives 2 and 3.5 gives 4; for -2.5 the floor is -3, which is odd, so the result is -2.
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

namespace {

template <typename Int>
std::optional<Int> ToInt(double value) {
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    const double rounded = RoundHalfEven(value);
    // The test follows the rounding: for 16 bits, 32767.4 fits, while 32767.5 rounds to 32768 and
    // fails.
    if (rounded < static_cast<double>(std::numeric_limits<Int>::min()) ||
        rounded > static_cast<double>(std::numeric_limits<Int>::max())) {
        return std::nullopt;
    }
    return static_cast<Int>(rounded);
}

}  // namespace

std::optional<std::int16_t> ToInt16(double value) {
    return ToInt<std::int16_t>(value);
}
std::optional<std::int32_t> ToInt32(double value) {
    return ToInt<std::int32_t>(value);
}

int TwipsToPixels(double twips, double twipsPerPixel) {
    if (twipsPerPixel <= 0.0) {
        return 0;
    }
    return ToInt32(twips / twipsPerPixel).value_or(0);
}

double PixelsToTwips(int pixels, double twipsPerPixel) {
    return pixels * twipsPerPixel;
}

}  // namespace ui
