#pragma once

#include <cstdint>
#include <string>

namespace ui {

struct Color {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    friend bool operator==(const Color&, const Color&) = default;
};

struct Font {
    std::string name = "MS Sans Serif";
    double points = 8.25;
    bool bold = false;

    friend bool operator==(const Font&, const Font&) = default;
};

// Left, top, width and height in twips. A control's left and top are relative
// to its window's client area; a window's are those of its outer frame.
struct Geometry {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;

    friend bool operator==(const Geometry&, const Geometry&) = default;
};

// The handle of a picture that the desktop layer knows how to draw.
using PictureHandle = std::uint32_t;
inline constexpr PictureHandle kNoPicture = 0;
inline constexpr PictureHandle kAppIcon = 1;

enum class MousePointer { Default, Hourglass };

}  // namespace ui
