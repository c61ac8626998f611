#pragma once

#include <QAction>
#include <QMenu>
#include <optional>

#include "ui/menu.h"

namespace desktop::qt {

// Fills a Qt menu afresh with the visible items of a form menu, in index
// order: a "-" caption as a separator, "&" as the access key, disabled items
// grey, a checked item with a check mark, a radio-checked item with a radio
// bullet and the default item (by index) in bold. Each action carries its
// item's index.
void FillMenu(QMenu& target, const ui::Menu& menu, std::optional<int> defaultItem = std::nullopt);

// The index of the form menu item behind an action of a filled menu.
std::optional<int> ItemIndexOf(const QAction& action);

// The action of an item in a filled menu.
QAction* ActionOfItem(const QMenu& filled, int index);

}  // namespace desktop::qt
