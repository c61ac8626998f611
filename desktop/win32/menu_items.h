#pragma once

#include <map>
#include <optional>
#include <utility>

#include "desktop/win32/win32_api.h"
#include "ui/menu.h"

namespace desktop::win32 {

// The command ids that the items of filled menus carry, each standing for a
// model menu and an item index.
class MenuCommands {
public:
    explicit MenuCommands(UINT firstId) : next_(firstId), firstId_(firstId) {}

    UINT IdFor(ui::Menu& menu, int index);
    // The menu and item of an id; none for an id this set never gave.
    std::optional<std::pair<ui::Menu*, int>> Find(UINT id) const;
    // Forgets the ids of one menu (it is being filled anew).
    void Forget(const ui::Menu& menu);

private:
    std::map<UINT, std::pair<ui::Menu*, int>> items_;
    UINT next_;
    UINT firstId_;
};

// Fills a platform menu with the visible items of a model menu in index
// order: captions with their access keys, separators, disabled and checked
// items, the radio bullet (CheckMenuRadioItem) and the bold default item.
void FillMenu(HMENU target, ui::Menu& model, MenuCommands& commands,
              std::optional<int> defaultItem = std::nullopt);

// How many presses of the Down key select a popup's default item in a popup
// that has none selected yet (the first press selects the first item;
// separators are passed over); 0 without a default item.
int DownPressesToDefaultItem(HMENU popup);

}  // namespace desktop::win32
