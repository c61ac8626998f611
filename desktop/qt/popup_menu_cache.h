#pragma once

#include <QPointer>
#include <map>
#include <optional>

#include "desktop/qt/scrolling_menu.h"
#include "ui/menu.h"

namespace desktop::qt {

// Qt menus kept from one popup to the next. A form menu's Qt menu is made
// once and shows, at each popup, what the form menu holds then; a menu too
// long for the screen holds rows only for what fits, so that a menu of
// thousands of entries opens, and lives, at the cost of a screenful.
class PopupMenuCache {
public:
    PopupMenuCache() = default;
    PopupMenuCache(const PopupMenuCache&) = delete;
    PopupMenuCache& operator=(const PopupMenuCache&) = delete;
    ~PopupMenuCache();

    // The Qt menu for a form menu, up to date, with the default item (by
    // index) in bold.
    ScrollingMenu& Prepared(const ui::Menu& menu, std::optional<int> defaultItem, QWidget* parent);

private:
    struct Cached {
        QPointer<ScrollingMenu> popup;
        QWidget* parent = nullptr;
    };

    std::map<const ui::Menu*, Cached> menus_;
};

}  // namespace desktop::qt
