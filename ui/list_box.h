#pragma once

#include <string>
#include <vector>

#include "ui/control.h"

namespace ui {

enum class MouseButton { Left = 1, Right = 2, Middle = 4 };

// A single-selection list box. A sorted list inserts each item at its place
// in the one name order (ui/name_order.h), using the item's tie-break text
// after the name.
class ListBox final : public Control {
public:
    ListBox(std::string name, Geometry place, bool sorted);

    bool Sorted() const { return sorted_; }

    // Adds an item and returns its position.
    int AddItem(std::string text, std::string tieBreak = {});
    // False when no item stands at that position.
    bool RemoveItem(int position);
    void Clear();

    int ListCount() const { return static_cast<int>(items_.size()); }
    // The text at a position; the empty text for a position that holds none.
    const std::string& List(int position) const;
    const std::string& TieBreak(int position) const;

    // The current item, -1 for none.
    int ListIndex() const { return listIndex_; }
    // Makes an item current and selected (-1: none), as a click would, and
    // raises Click.
    void SetListIndex(int position);
    bool Selected(int position) const;
    void SetSelected(int position, bool selected);

    // What the user does, as the desktop reports it.
    void UserClicks(int position);
    void UserDoubleClicks(int position);
    void UserPressesButton(MouseButton button);

    Event<> Click;
    Event<> DblClick;
    Event<MouseButton> MouseDown;

private:
    struct Item {
        std::string text;
        std::string tieBreak;
        bool selected = false;
    };
    bool InRange(int position) const { return position >= 0 && position < ListCount(); }

    bool sorted_;
    std::vector<Item> items_;
    int listIndex_ = -1;
};

}  // namespace ui
