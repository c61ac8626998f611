#pragma once

#include <QPoint>
#include <optional>

#include "desktop/qt/nested_loops.h"
#include "ui/menu.h"

class QWidget;

namespace desktop::qt {

// Shows a form menu's visible items as a popup menu at a point: with the
// centre-align flag (ui::kTpmCenterAlign) centred horizontally on it, else
// with its left edge there. Waits until the menu closes and returns the index
// of the chosen item; none when the menu was dismissed, had no items or the
// program ended meanwhile. The popup's window title is the menu's caption.
std::optional<int> RunPopupMenu(const ui::Menu& menu, int flags, std::optional<int> defaultItem,
                                QPoint at, QWidget* parent, NestedLoops& loops);

// Where a popup of a given width opens for a point and the popup flags.
QPoint PopupPosition(QPoint at, int width, int flags);

}  // namespace desktop::qt
