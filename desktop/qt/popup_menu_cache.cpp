/*
 * Keeps a Qt menu for each form menu, found by the form menu's address, and reuses it while its
 * parent and visible indexes stay the same. Prepared updates the menu in place if it can and
 * rebuilds it otherwise, then sets the title and default item in either case. The returned
 * reference holds only until a later call rebuilds that menu.
 */
#include "desktop/qt/popup_menu_cache.h"

#include <algorithm>

#include "desktop/qt/menu_actions.h"

namespace desktop::qt {

PopupMenuCache::~PopupMenuCache() {
    for (auto& [model, cached] : menus_) {
        // A menu with a parent goes with its parent.
        if (cached.parent == nullptr) {
            delete cached.popup.data();
        }
    }
}

QMenu& PopupMenuCache::Prepared(const ui::Menu& menu, std::optional<int> defaultItem,
                                QWidget* parent) {
    Cached& cached = menus_[&menu];
    std::vector<int> visible = menu.VisibleIndexes();
    // The indexes themselves are compared, not just their number: going from 0, 1, 3 to 0, 1, 2
    // would leave a wrong index stored in the last action.
    const bool reusable =
        cached.popup != nullptr && cached.parent == parent && cached.indexes == visible;
    // A failed update may have changed some actions already, which does no harm since Rebuild
    // replaces the whole menu.
    if (!reusable || !UpdateInPlace(cached, menu, visible)) {
        Rebuild(cached, menu, std::move(visible), parent);
    }
    QMenu& popup = *cached.popup;
    popup.setWindowTitle(QString::fromStdString(ui::StripAccessKey(menu.Caption())));
    QAction* bold = nullptr;
    if (defaultItem) {
        // The search needs ascending indexes. Separators have actions too, so a place in the list
        // is also the action's place: with 0, 2, 5 visible, default item 5 is action 2.
        const auto at =
            std::lower_bound(cached.indexes.begin(), cached.indexes.end(), *defaultItem);
        if (at != cached.indexes.end() && *at == *defaultItem) {
            QAction* action = popup.actions().at(at - cached.indexes.begin());
            bold = action->isSeparator() ? nullptr : action;
        }
    }
    // Null is passed on as well, to clear the bold item left from an earlier use.
    popup.setDefaultAction(bold);
    return popup;
}

bool PopupMenuCache::UpdateInPlace(Cached& cached, const ui::Menu& menu,
                                   const std::vector<int>& visible) {
    const QList<QAction*> actions = cached.popup->actions();
    if (actions.size() != static_cast<qsizetype>(visible.size())) {
        return false;
    }
    // The group from the last fill is used again so that radio items stay together; if there is
    // none, UpdateAction makes it.
    QActionGroup* radioGroup =
        cached.popup->findChild<QActionGroup*>(QString(), Qt::FindDirectChildrenOnly);
    for (std::size_t position = 0; position < visible.size(); ++position) {
        const ui::MenuItem& item = menu.Item(visible[position]);
        if (!UpdateAction(*actions[static_cast<qsizetype>(position)], item, *cached.popup,
                          radioGroup)) {
            return false;
        }
    }
    return true;
}

void PopupMenuCache::Rebuild(Cached& cached, const ui::Menu& menu, std::vector<int> visible,
                             QWidget* parent) {
    // This asks for the old menu's parent, not the new one. A menu without a parent is deleted at
    // once, one with a parent only when control returns to the event loop.
    if (cached.parent == nullptr) {
        delete cached.popup.data();
    } else if (cached.popup != nullptr) {
        cached.popup->deleteLater();
    }
    auto* popup = new QMenu(parent);
    popup->setObjectName(QString::fromStdString(menu.Name()));
    FillMenu(*popup, menu);
    cached.popup = popup;
    cached.parent = parent;
    cached.indexes = std::move(visible);
}

}  // namespace desktop::qt
