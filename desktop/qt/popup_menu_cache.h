#pragma once

#include <QMenu>
#include <QPointer>
#include <map>
#include <optional>
#include <vector>

#include "ui/menu.h"

namespace desktop::qt {

// Qt menus kept from one popup to the next. A form menu's actions are made
// once and brought up to date item by item at each popup, so that a menu of
// thousands of entries opens without being built again; it is built afresh
// only when its visible items change.
class PopupMenuCache {
public:
    PopupMenuCache() = default;
    PopupMenuCache(const PopupMenuCache&) = delete;
    PopupMenuCache& operator=(const PopupMenuCache&) = delete;
    ~PopupMenuCache();

    // The Qt menu for a form menu, up to date, with the default item (by
    // index) in bold.
    QMenu& Prepared(const ui::Menu& menu, std::optional<int> defaultItem, QWidget* parent);

private:
    struct Cached {
        QPointer<QMenu> popup;
        QWidget* parent = nullptr;
        std::vector<int> indexes;  // the visible items the actions show
    };

    static bool UpdateInPlace(Cached& cached, const ui::Menu& menu,
                              const std::vector<int>& visible);
    static void Rebuild(Cached& cached, const ui::Menu& menu, std::vector<int> visible,
                        QWidget* parent);

    std::map<const ui::Menu*, Cached> menus_;
};

}  // namespace desktop::qt
