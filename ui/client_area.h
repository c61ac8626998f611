#pragma once

#include <vector>

#include "ui/appearance.h"
#include "ui/control.h"

namespace ui {

// The frame that the forms' outer sizes were designed with, in twips: a
// border of 60 on the left, the right and the bottom, 300 from the outer top
// edge down to the client area (border and title bar), and 300 more for a
// menu bar. A desktop's own frame and menu bar come on top of the client area
// computed from them.
inline constexpr double kDesignBorderTwips = 60;
inline constexpr double kDesignTitleTwips = 300;
inline constexpr double kDesignMenuBarTwips = 300;
// Room left to the right of and below the controls when the client area
// grows to hold them.
inline constexpr int kFitMarginPixels = 8;

struct PixelRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct PixelSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

// The client area that a window's outer size leaves inside the designed frame.
PixelSize DesignedClientSize(const Geometry& outer, bool hasMenuBar, double twipsPerPixelX,
                             double twipsPerPixelY);

// Whether the client area must grow until a control is wholly in view. A
// control placed at or beyond the window's outer size is meant to be out of
// sight (the forms keep work lists there), a rule (a bordered label without
// a caption) runs along an edge and is clipped rather than widening the
// window, and so is a label that sizes itself to its caption: a window keeps
// its size whatever text it shows.
bool MustFit(const Control& control, const Geometry& outer);

// The client area grown so that every rectangle fits with the margin to its
// right and below it; never shrunk.
PixelSize GrownToFit(PixelSize client, const std::vector<PixelRect>& controls, int margin);

}  // namespace ui
