#include "desktop/qt/popup_menu.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <algorithm>

#include "desktop/qt/menu_actions.h"
#include "desktop/qt/open_popup.h"
#include "desktop/qt/pointer_catcher.h"
#include "desktop/qt/scrolling_menu.h"
#include "desktop/qt/wayland_usable_area.h"
#include "ui/menu.h"

namespace desktop::qt {

QPoint PopupPosition(QPoint at, int width, ui::PopupFlags flags) {
    if (ui::HasFlag(flags, ui::PopupFlags::CenterAlign)) {
        // A menu 200 wide at x 500 opens at x 400.
        return {at.x() - width / 2, at.y()};
    }
    return at;
}

QPoint PopupPositionBesidePanel(QPoint topLeft, QPoint at, QSize size, QRect screen) {
    const int below = screen.bottom() - at.y();
    const int above = at.y() - screen.top();
    const int right = screen.right() - at.x();
    const int left = at.x() - screen.left();
    // On a 1920x1080 screen at the origin a press at (900, 1060) is 19 from the bottom (1079). The
    // panel is then taken to start at 1041, and a menu 200 high opens at 1060 - 19 - 200 = 841,
    // ending at 1040.
    const int nearest = std::min({below, above, right, left});
    QPoint place = topLeft;
    if (nearest <= kPanelBand) {
        // The panel reaches as far from the icon inwards as to the edge.
        if (nearest == below) {
            place.setY(at.y() - below - size.height());
        } else if (nearest == above) {
            place.setY(at.y() + above + 1);
        } else if (nearest == right) {
            place.setX(at.x() - right - size.width());
        } else {
            place.setX(at.x() + left + 1);
        }
    }
    // QRect's right is the last column inside, hence the + 1. The max keeps the upper bound from
    // falling below the lower, which clamp forbids; a menu wider than the screen starts at its
    // left edge.
    place.setX(std::clamp(place.x(), screen.left(),
                          std::max(screen.left(), screen.right() + 1 - size.width())));
    place.setY(std::clamp(place.y(), screen.top(),
                          std::max(screen.top(), screen.bottom() + 1 - size.height())));
    return place;
}

namespace {

// The default item, else the first that can be chosen. A menu that scrolls
// brings its default item into view, wherever it is.
void ActivateForKeyboard(QMenu& popup) {
    if (auto* scrolling = dynamic_cast<ScrollingMenu*>(&popup);
        scrolling != nullptr && scrolling->SelectDefaultItem()) {
        return;
    }
    QAction* active = popup.defaultAction();
    if (active == nullptr) {
        const QList<QAction*> actions = popup.actions();
        const auto first = std::find_if(actions.begin(), actions.end(), [](QAction* action) {
            return action->isVisible() && action->isEnabled() && !action->isSeparator();
        });
        active = first == actions.end() ? nullptr : *first;
    }
    if (active != nullptr) {
        popup.setActiveAction(active);
    }
}

}  // namespace

QPoint PopupPositionClearOfPanels(QPoint topLeft, QPoint at, QSize size, QRect screen) {
    // Under Qt's Wayland platform the menu is a surface of the workspace,
    // which panels of the top layer cover and take the clicks from; under
    // XWayland it would cover the panel.
    if (const std::optional<QSize> usable = WaylandUsableSize();
        usable && *usable != screen.size()) {
        return PopupPositionWithin(topLeft, size, UsableAreaFor(screen, *usable, at));
    }
    return PopupPositionBesidePanel(topLeft, at, size, screen);
}

namespace {

// The screen's area that panels leave free: the available area, and where a
// Wayland compositor keeps panels of its own (which Qt does not see from
// XWayland), the usable area it reports.
QRect UsableArea(const QScreen& screen, QPoint at) {
    QRect area = screen.availableGeometry();
    if (PointerCatcher::Needed()) {
        if (const std::optional<QSize> usable = WaylandUsableSize();
            usable && *usable != screen.size()) {
            area = area.intersected(UsableAreaFor(screen.geometry(), *usable, at));
        }
    }
    return area;
}

}  // namespace

std::optional<int> RunPopupMenu(QMenu& popup, ui::PopupFlags flags, QPoint at, NestedLoops& loops,
                                QPoint surfaceOrigin) {
    if (loops.Ended() || popup.actions().isEmpty()) {
        return std::nullopt;
    }
    std::optional<int> chosen;
    QEventLoop loop;
    const QMetaObject::Connection triggered =
        QObject::connect(&popup, &QMenu::triggered, &loop, [&](QAction* action) {
            chosen = ItemIndexOf(*action);
            popup.hide();
        });
    const QMetaObject::Connection hidden = QObject::connect(
        &popup, &QMenu::aboutToHide, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    const QScreen* screen = QGuiApplication::screenAt(at);
    auto* scrolling = dynamic_cast<ScrollingMenu*>(&popup);
    std::optional<QRect> area;
    if (scrolling != nullptr && screen != nullptr) {
        area = UsableArea(*screen, at);
        scrolling->FitTo(*area);
    }
    QPoint place = PopupPosition(at, popup.sizeHint().width(), flags);
    if (PointerCatcher::Needed() && screen != nullptr) {
        place = PopupPositionClearOfPanels(place, at, popup.sizeHint(), screen->geometry());
    }
    if (area && scrolling->Scrolling()) {
        place = PopupPositionWithin(place, popup.sizeHint(), *area);
    }
    popup.popup(place - surfaceOrigin);
    if (ui::HasFlag(flags, ui::PopupFlags::ByKeyboard)) {
        ActivateForKeyboard(popup);
    }
    if (popup.isVisible()) {
        const OpenPopup open(popup);
        loops.Run(loop);
    }
    popup.hide();
    QObject::disconnect(triggered);
    QObject::disconnect(hidden);
    return loops.Ended() ? std::nullopt : chosen;
}

}  // namespace desktop::qt
