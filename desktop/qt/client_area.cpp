/*
 * Works out how large a window's client area must be in pixels. DesignedClientSize takes the frame
 * off the designed outer size, MustFit picks the controls that count, and GrownToFit widens the
 * area until their rectangles fit.
 */
#include "desktop/qt/client_area.h"

#include <algorithm>

#include "ui/simple_controls.h"
#include "ui/units.h"

namespace desktop::qt {

namespace {

bool IsRule(const ui::Control& control) {
    return control.Kind() == ui::ControlKind::Label &&
           static_cast<const ui::Label&>(control).BorderSingle() && control.Caption().empty();
}

// A label that sizes itself to its caption: its width comes from the text
// shown at run time, such as a long entry name.
bool SizesToItsText(const ui::Control& control) {
    return control.Kind() == ui::ControlKind::Label &&
           static_cast<const ui::Label&>(control).AutoSize();
}

}  // namespace

PixelSize DesignedClientSize(const ui::Geometry& outer, bool hasMenuBar, double twipsPerPixelX,
                             double twipsPerPixelY) {
    // The width loses a border on both sides, the height the title, one border and any menu bar; a
    // frame larger than the window gives 0.
    const double frameHeight = kTitleTwips + kBorderTwips + (hasMenuBar ? kMenuBarTwips : 0);
    return {std::max(0, ui::TwipsToPixels(outer.width - 2 * kBorderTwips, twipsPerPixelX)),
            std::max(0, ui::TwipsToPixels(outer.height - frameHeight, twipsPerPixelY))};
}

bool MustFit(const ui::Control& control, const ui::Geometry& outer) {
    const ui::Geometry& place = control.Place();
    return control.Visible() && !IsRule(control) && !SizesToItsText(control) &&
           place.left < outer.width && place.top < outer.height;
}

// Never shrinks the area. With a client of 200 by 100, a margin of 5 and a control at 150, 10
// sized 80 by 20, the width becomes 235 and the height stays 100.
PixelSize GrownToFit(PixelSize client, const std::vector<PixelRect>& controls, int margin) {
    for (const PixelRect& rect : controls) {
        client.width = std::max(client.width, rect.left + rect.width + margin);
        client.height = std::max(client.height, rect.top + rect.height + margin);
    }
    return client;
}

}  // namespace desktop::qt
