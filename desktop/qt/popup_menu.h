#pragma once

#include <QPoint>
#include <optional>

#include "desktop/qt/nested_loops.h"

class QMenu;

namespace desktop::qt {

// Shows a filled menu (FillMenu) as a popup at a point: with the
// centre-align flag (ui::kTpmCenterAlign) centred horizontally on it, else
// with its left edge there. Waits until the menu closes and returns the index
// of the chosen item; none when the menu was dismissed, had no items or the
// program ended meanwhile.
std::optional<int> RunPopupMenu(QMenu& popup, int flags, QPoint at, NestedLoops& loops);

// Where a popup of a given width opens for a point and the popup flags.
QPoint PopupPosition(QPoint at, int width, int flags);

}  // namespace desktop::qt
