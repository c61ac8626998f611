#include "ui/menu.h"

#include <algorithm>
#include <cctype>

namespace ui {

MenuItem::MenuItem(Menu& menu, int index, std::string caption)
    : menu_(&menu), index_(index), caption_(std::move(caption)) {}

// The null menu turns Changed into a no-op, so edits to this item notify nobody.
MenuItem::MenuItem(int index) : menu_(nullptr), index_(index), enabled_(false), visible_(false) {}

void MenuItem::Changed() const {
    if (menu_ != nullptr) {
        menu_->Changed();
    }
}

void MenuItem::SetCaption(std::string caption) {
    caption_ = std::move(caption);
    Changed();
}

void MenuItem::SetEnabled(bool enabled) {
    enabled_ = enabled;
    Changed();
}

void MenuItem::SetChecked(bool checked) {
    checked_ = checked;
    Changed();
}

void MenuItem::SetVisible(bool visible) {
    visible_ = visible;
    Changed();
}

void MenuItem::SetRadioChecked(bool checked) {
    radioChecked_ = checked;
    Changed();
}

Menu::Menu(std::string name, std::string caption)
    : name_(std::move(name)), caption_(std::move(caption)) {}

void Menu::Changed() const {
    if (listener_) {
        listener_();
    }
}

std::vector<std::unique_ptr<MenuItem>>::const_iterator Menu::LowerBound(int index) const {
    if (items_.empty() || items_.back()->index_ < index) {
        return items_.end();
    }
    if (items_.back()->index_ == index) {
        return items_.end() - 1;  // the item made last, as a rule
    }
    return std::lower_bound(items_.begin(), items_.end(), index,
                            [](const auto& item, int wanted) { return item->index_ < wanted; });
}

bool Menu::CreateItem(int index, std::string caption) {
    const auto place = LowerBound(index);
    if (place != items_.end() && (*place)->index_ == index) {
        return false;
    }
    items_.insert(place, std::make_unique<MenuItem>(*this, index, std::move(caption)));
    Changed();
    return true;
}

bool Menu::RemoveItem(int index) {
    const auto place = LowerBound(index);
    if (place == items_.end() || (*place)->index_ != index) {
        return false;
    }
    items_.erase(place);
    Changed();
    return true;
}

bool Menu::HasItem(int index) const {
    const auto place = LowerBound(index);
    return place != items_.end() && (*place)->index_ == index;
}

MenuItem& Menu::Item(int index) {
    if (MenuItem* item = FindItem(index)) {
        return *item;
    }
    // One object serves every missing index: references got for missing items 7 and 9 name the
    // same item, reset by the later call.
    missing_ = MenuItem(index);
    return missing_;
}

const MenuItem& Menu::Item(int index) const {
    // The lookup may write, but only to missing_, which is mutable, so casting const away is legal
    // here.
    return const_cast<Menu*>(this)->Item(index);
}

MenuItem* Menu::FindItem(int index) {
    const auto place = LowerBound(index);
    return place != items_.end() && (*place)->index_ == index ? place->get() : nullptr;
}

std::vector<int> Menu::Indexes() const {
    std::vector<int> indexes;
    indexes.reserve(items_.size());
    for (const auto& item : items_) {
        indexes.push_back(item->index_);
    }
    return indexes;
}

std::vector<int> Menu::VisibleIndexes() const {
    std::vector<int> indexes;
    for (const auto& item : items_) {
        if (item->Visible()) {
            indexes.push_back(item->index_);
        }
    }
    return indexes;
}

// With items 1, 2 (hidden) and 5, position 1 gives index 5 and position 2 gives nothing.
std::optional<int> Menu::IndexAtPosition(int position) const {
    const std::vector<int> visible = VisibleIndexes();
    if (position < 0 || position >= static_cast<int>(visible.size())) {
        return std::nullopt;
    }
    return visible[position];
}

bool Menu::CheckRadioItem(int first, int last, int checkPosition) {
    const std::vector<int> visible = VisibleIndexes();
    const int end = std::min(last, static_cast<int>(visible.size()) - 1);
    bool checked = false;
    // Positions of the range that hold no item, and separators, are passed over.
    for (int position = std::max(first, 0); position <= end; ++position) {
        MenuItem& item = *FindItem(visible[position]);
        if (!item.IsSeparator()) {
            item.radioChecked_ = position == checkPosition;
            checked = checked || item.radioChecked_;
        }
    }
    Changed();
    return checked;
}

void Menu::Choose(int index) {
    const MenuItem* item = FindItem(index);
    if (item && item->Enabled() && item->Visible() && !item->IsSeparator()) {
        Click(index);
    }
}

std::string StripAccessKey(const std::string& caption) {
    std::string plain;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // The character after a mark is copied unexamined, and a final & stands for itself:
        // "A&&B&" gives "A&B&".
        if (caption[i] == '&' && i + 1 < caption.size()) {
            ++i;
        }
        plain += caption[i];
    }
    return plain;
}

char AccessKey(const std::string& caption) {
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] == '&') {
            if (caption[i + 1] != '&') {
                return static_cast<char>(std::tolower(static_cast<unsigned char>(caption[i + 1])));
            }
            // Passes the second & of a pair so that it is not taken for a mark: "&&&Open" gives
            // 'o'.
            ++i;
        }
    }
    return 0;
}

}  // namespace ui
