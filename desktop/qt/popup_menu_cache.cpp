/*
 * Keeps one Qt menu per form menu, keyed by the form menu's address, and refills it through Show
 * at each request. A menu is remade when its parent changes or when the parent's end has destroyed
 * it, which the QPointer reveals by turning null. The cache itself frees just the menus without a
 * parent.
 */
#include "desktop/qt/popup_menu_cache.h"

namespace desktop::qt {

PopupMenuCache::~PopupMenuCache() {
    for (auto& [model, cached] : menus_) {
        // A menu with a parent goes with its parent.
        if (cached.parent == nullptr) {
            delete cached.popup.data();
        }
    }
}

ScrollingMenu& PopupMenuCache::Prepared(const ui::Menu& menu, std::optional<int> defaultItem,
                                        QWidget* parent) {
    Cached& cached = menus_[&menu];
    if (cached.popup == nullptr || cached.parent != parent) {
        // A new entry has neither popup nor parent, so this deletes null, which does nothing. The
        // stored parent is compared but never dereferenced, as it may be gone already.
        if (cached.parent == nullptr) {
            delete cached.popup.data();
        } else if (cached.popup != nullptr) {
            cached.popup->deleteLater();
        }
        cached.popup = new ScrollingMenu(parent);
        cached.popup->setObjectName(QString::fromStdString(menu.Name()));
        cached.parent = parent;
    }
    ScrollingMenu& popup = *cached.popup;
    popup.setWindowTitle(QString::fromStdString(ui::StripAccessKey(menu.Caption())));
    popup.Show(menu, defaultItem);
    return popup;
}

}  // namespace desktop::qt
