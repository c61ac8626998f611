#include "desktop/win32/menu_items.h"

#include "desktop/win32/wide_text.h"

namespace desktop::win32 {

namespace {

// Ids stay below the range that WM_COMMAND can carry.
constexpr UINT kLastId = 0xFFFF;

}  // namespace

UINT MenuCommands::IdFor(ui::Menu& menu, int index) {
    for (const auto& [id, item] : items_) {
        if (item.first == &menu && item.second == index) {
            return id;
        }
    }
    // Numbering starts over at the end of the range: with a first id of 0x4000, the id after
    // 0xFFFF is 0x4000 again.
    if (next_ > kLastId) {
        next_ = firstId_;
    }
    const UINT id = next_++;
    items_[id] = {&menu, index};
    return id;
}

std::optional<std::pair<ui::Menu*, int>> MenuCommands::Find(UINT id) const {
    const auto found = items_.find(id);
    if (found == items_.end()) {
        return std::nullopt;
    }
    return found->second;
}

void MenuCommands::Forget(const ui::Menu& menu) {
    for (auto item = items_.begin(); item != items_.end();) {
        item = item->second.first == &menu ? items_.erase(item) : std::next(item);
    }
}

void FillMenu(HMENU target, ui::Menu& model, MenuCommands& commands,
              std::optional<int> defaultItem) {
    while (::GetMenuItemCount(target) > 0) {
        ::DeleteMenu(target, 0, MF_BYPOSITION);
    }
    commands.Forget(model);
    ::SetMenuDefaultItem(target, static_cast<UINT>(-1), TRUE);
    // Counts the entries appended, separators included, and so differs from the model's index once
    // an item is hidden: with visible indexes 0, 2 and 3, item 3 is at position 2.
    UINT position = 0;
    for (const int index : model.VisibleIndexes()) {
        const ui::MenuItem& item = model.Item(index);
        if (item.IsSeparator()) {
            ::AppendMenuW(target, MF_SEPARATOR, 0, nullptr);
        } else {
            const std::wstring caption = Widen(item.Caption());
            UINT flags = MF_STRING;
            flags |= item.Enabled() ? MF_ENABLED : MF_GRAYED;
            flags |= item.Checked() ? MF_CHECKED : MF_UNCHECKED;
            ::AppendMenuW(target, flags, commands.IdFor(model, index), caption.c_str());
            if (item.RadioChecked()) {
                ::CheckMenuRadioItem(target, position, position, position, MF_BYPOSITION);
            }
            if (defaultItem == index) {
                ::SetMenuDefaultItem(target, position, TRUE);
            }
        }
        ++position;
    }
}

int DownPressesToDefaultItem(HMENU popup) {
    const UINT defaultPosition = ::GetMenuDefaultItem(popup, TRUE, 0);
    if (defaultPosition == static_cast<UINT>(-1)) {
        return 0;
    }
    int presses = 0;
    for (UINT position = 0; position <= defaultPosition; ++position) {
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE;
        if (::GetMenuItemInfoW(popup, position, TRUE, &info) && !(info.fType & MFT_SEPARATOR)) {
            ++presses;
        }
    }
    return presses;
}

}  // namespace desktop::win32
