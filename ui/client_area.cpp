/*
 * Works out a window's client area in pixels. DesignedClientSize converts the outer size from
 * twips, MustFit picks the controls that count, and GrownToFit enlarges the size around rectangles
 * that must already be in pixels.
 */
#include "ui/client_area.h"

#include <algorithm>

#include "ui/simple_controls.h"
#include "ui/units.h"

namespace ui {

namespace {

bool IsRule(const Control& control) {
    // The kind is tested first because the cast to Label is valid for no other kind.
    return control.Kind() == ControlKind::Label &&
           static_cast<const Label&>(control).BorderSingle() && control.Caption().empty();
}

bool SizesToCaption(const Control& control) {
    return control.Kind() == ControlKind::Label && static_cast<const Label&>(control).AutoSize();
}

}  // namespace

PixelSize DesignedClientSize(const Geometry& outer, bool hasMenuBar, double twipsPerPixelX,
                             double twipsPerPixelY) {
    const double frameHeight =
        kDesignTitleTwips + kDesignBorderTwips + (hasMenuBar ? kDesignMenuBarTwips : 0);
    // An outer width of 4800 at 15 twips per pixel leaves (4800 - 120) / 15 = 312 pixels. An outer
    // size smaller than the frame gives 0, not a negative size.
    return {std::max(0, TwipsToPixels(outer.width - 2 * kDesignBorderTwips, twipsPerPixelX)),
            std::max(0, TwipsToPixels(outer.height - frameHeight, twipsPerPixelY))};
}

bool MustFit(const Control& control, const Geometry& outer) {
    const Geometry& place = control.Place();
    return control.Visible() && !IsRule(control) && !SizesToCaption(control) &&
           place.left < outer.width && place.top < outer.height;
}

PixelSize GrownToFit(PixelSize client, const std::vector<PixelRect>& controls, int margin) {
    for (const PixelRect& rect : controls) {
        client.width = std::max(client.width, rect.left + rect.width + margin);
        client.height = std::max(client.height, rect.top + rect.height + margin);
    }
    return client;
}

}  // namespace ui
