#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/event.h"

namespace ui {

class Menu;

// One item of a menu's item array. A caption "-" draws a separator; "&"
// marks the next letter as the access key ("&&" shows one "&").
class MenuItem {
public:
    MenuItem(Menu& menu, int index, std::string caption);

    int Index() const { return index_; }
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool Checked() const { return checked_; }
    void SetChecked(bool checked);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    // The radio bullet of a popup menu.
    bool RadioChecked() const { return radioChecked_; }
    void SetRadioChecked(bool checked);

    bool IsSeparator() const { return caption_ == "-"; }

private:
    friend class Menu;
    // An item that belongs to no menu: see Menu::Item.
    explicit MenuItem(int index);
    void Changed() const;

    Menu* menu_;
    int index_;
    std::string caption_;
    bool enabled_ = true;
    bool checked_ = false;
    bool visible_ = true;
    bool radioChecked_ = false;
};

// A top-level menu with its item array, addressed by index as in
// mnuSetupItem(2). Elements can be created and removed while the program runs.
// Positions count the visible items in index order, as the platform's menu
// holds them.
class Menu {
public:
    Menu(std::string name, std::string caption);
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    const std::string& Name() const { return name_; }
    const std::string& Caption() const { return caption_; }

    // Creates element `index`; false (and nothing changes) when it exists.
    bool CreateItem(int index, std::string caption = {});
    // Removes element `index`; false when it does not exist.
    bool RemoveItem(int index);
    bool HasItem(int index) const;
    // The element at `index`. For an element that does not exist this is a
    // blank, hidden and disabled stand-in that belongs to no menu: changes
    // to it show nowhere and are forgotten by the next call. A step on a
    // missing element is thereby skipped, as the programs' handlers skip a
    // step that fails. FindItem tells whether the element exists.
    MenuItem& Item(int index);
    const MenuItem& Item(int index) const;
    MenuItem* FindItem(int index);
    std::vector<int> Indexes() const;

    std::vector<int> VisibleIndexes() const;
    std::optional<int> IndexAtPosition(int position) const;
    // Gives the item at `checkPosition` the radio bullet and takes it from
    // every other item from `first` to `last` (positions). Positions of the
    // range that hold no item, and separators, are passed over. False when
    // no item got the bullet (`checkPosition` outside the range or naming no
    // item); the others in the range lose theirs all the same.
    bool CheckRadioItem(int first, int last, int checkPosition);

    // The user chose element `index`: runs Click unless the item is a
    // disabled, hidden or separator item.
    void Choose(int index);

    Event<int> Click;
    // Raised just before the menu drops down from a menu bar.
    Event<> Opening;

    void SetChangeListener(ChangeListener listener) { listener_ = std::move(listener); }

private:
    friend class MenuItem;
    void Changed() const;
    // The first of items_ whose index is not below `index`.
    std::vector<std::unique_ptr<MenuItem>>::const_iterator LowerBound(int index) const;

    std::string name_;
    std::string caption_;
    // In index order. Items are made in index order as a rule, so a new one
    // goes at the end: no search tree to keep balanced, one block per item.
    std::vector<std::unique_ptr<MenuItem>> items_;
    mutable MenuItem missing_{0};
    ChangeListener listener_;
};

// The caption without its access-key marks ("E&xit" -> "Exit").
std::string StripAccessKey(const std::string& caption);
// The access key of a caption, lower-cased; 0 when it has none.
char AccessKey(const std::string& caption);

}  // namespace ui
