/*
 * Keeps the items, their selection flags and the current index of a list box in step. User actions
 * are checked for enabled state and range, then go through SetListIndex, the same path the program
 * uses. Changed runs before Click, so handlers find the view already told.
 */
#include "ui/list_box.h"

#include <algorithm>

#include "ui/name_order.h"

namespace ui {

namespace {
const std::string kNoText;
}

ListBox::ListBox(std::string name, Geometry place, bool sorted)
    : Control(ControlKind::ListBox, std::move(name), place), sorted_(sorted) {}

int ListBox::AddItem(std::string text, std::string tieBreak) {
    auto where = items_.end();
    // upper_bound puts an item that compares equal after those already there. An unsorted list
    // appends.
    if (sorted_) {
        where = std::upper_bound(items_.begin(), items_.end(), Item{text, tieBreak},
                                 [](const Item& a, const Item& b) {
                                     return NameLess(a.text, b.text, a.tieBreak, b.tieBreak);
                                 });
    }
    // Taken before the insertion, which invalidates the iterator.
    const auto position = static_cast<int>(where - items_.begin());
    items_.insert(where, Item{std::move(text), std::move(tieBreak)});
    // Keeps the same item current: with index 2, inserting at 1 or 2 makes it 3, and inserting at
    // 3 leaves it. An index of -1 is never shifted.
    if (listIndex_ >= position) {
        ++listIndex_;
    }
    Changed();
    return position;
}

bool ListBox::RemoveItem(int position) {
    if (!InRange(position)) {
        return false;
    }
    items_.erase(items_.begin() + position);
    // Removing any item, not just the current one, clears the current index and all selection,
    // without raising Click.
    listIndex_ = -1;
    for (Item& item : items_) {
        item.selected = false;
    }
    Changed();
    return true;
}

void ListBox::Clear() {
    items_.clear();
    listIndex_ = -1;
    Changed();
}

const std::string& ListBox::List(int position) const {
    return InRange(position) ? items_[position].text : kNoText;
}

const std::string& ListBox::TieBreak(int position) const {
    return InRange(position) ? items_[position].tieBreak : kNoText;
}

void ListBox::SetListIndex(int position) {
    for (Item& item : items_) {
        item.selected = false;
    }
    listIndex_ = InRange(position) ? position : -1;
    if (listIndex_ >= 0) {
        items_[listIndex_].selected = true;
    }
    Changed();
    // Raised on every call, also for -1 or an unchanged position, so a Click handler that calls
    // SetListIndex re-enters itself.
    Click();
}

bool ListBox::Selected(int position) const {
    return InRange(position) && items_[position].selected;
}

void ListBox::SetSelected(int position, bool selected) {
    if (!InRange(position)) {
        return;
    }
    // Selecting one item clears the others to keep the selection single. The current index stays
    // as it was and no Click is raised.
    if (selected) {
        for (Item& item : items_) {
            item.selected = false;
        }
    }
    items_[position].selected = selected;
    Changed();
}

void ListBox::UserClicks(int position) {
    if (Enabled() && InRange(position)) {
        SetListIndex(position);
    }
}

void ListBox::UserDoubleClicks(int position) {
    if (Enabled() && InRange(position)) {
        // Raises Click first, so a handler of DblClick finds the row already current.
        SetListIndex(position);
        DblClick();
    }
}

void ListBox::UserPressesButton(MouseButton button) {
    if (Enabled()) {
        MouseDown(button);
    }
}

}  // namespace ui
