#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

#include "desktop/qt/nested_loops.h"
#include "ui/popup_flags.h"

class QMenu;

namespace desktop::qt {

// Shows a menu as a popup at a point: with the centre-align flag
// (ui::PopupFlags::CenterAlign) centred horizontally on it, else with its
// left edge there. A ScrollingMenu is first fitted to the screen's usable
// area, and kept inside it when it scrolls. Waits until the menu closes and
// returns the index of the chosen item; none when the menu was dismissed,
// had no items or the program ended meanwhile.
// A popup of a surface that lies elsewhere than where the platform takes it
// to be is placed by the surface's real origin.
std::optional<int> RunPopupMenu(QMenu& popup, ui::PopupFlags flags, QPoint at, NestedLoops& loops,
                                QPoint surfaceOrigin = {});

// Where a popup of a given width opens for a point and the popup flags.
QPoint PopupPosition(QPoint at, int width, ui::PopupFlags flags);

// Where a popup of a size opens for a press at a point near a panel at the
// screen's edge that the program cannot see (a Wayland panel, seen from
// XWayland): the nearest edge, when the press is within kPanelBand of it,
// is taken for a panel's, with the icon in the panel's middle, so the popup
// opens on the screen's side of it. The popup stays on the screen.
QPoint PopupPositionBesidePanel(QPoint topLeft, QPoint at, QSize size, QRect screen);
inline constexpr int kPanelBand = 64;

// Where such a popup opens: within the area the compositor keeps clear of
// panels, where it says (a Wayland compositor with a layer shell), else
// beside the panel guessed as above.
QPoint PopupPositionClearOfPanels(QPoint topLeft, QPoint at, QSize size, QRect screen);

}  // namespace desktop::qt
