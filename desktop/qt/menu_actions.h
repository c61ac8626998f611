#pragma once

#include <QAction>
#include <QActionGroup>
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

// Brings an action of a filled menu up to date with its item: caption,
// grey, check mark and radio bullet (radio items share `radioGroup`, made in
// `menu` when first needed). False when the item became or stopped being a
// separator, which an action cannot follow.
bool UpdateAction(QAction& action, const ui::MenuItem& item, QMenu& menu,
                  QActionGroup*& radioGroup);

// The index of the form menu item behind an action of a filled menu.
std::optional<int> ItemIndexOf(const QAction& action);

// The action of an item in a filled menu.
QAction* ActionOfItem(const QMenu& filled, int index);

}  // namespace desktop::qt
