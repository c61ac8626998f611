#include "desktop/qt/popup_menu.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <algorithm>

#include "desktop/qt/menu_actions.h"
#include "desktop/qt/pointer_catcher.h"
#include "ui/message_box.h"

namespace desktop::qt {

QPoint PopupPosition(QPoint at, int width, int flags) {
    if ((flags & ui::kTpmCenterAlign) != 0) {
        return {at.x() - width / 2, at.y()};
    }
    return at;
}

QPoint PopupPositionBesidePanel(QPoint topLeft, QPoint at, QSize size, QRect screen) {
    const int below = screen.bottom() - at.y();
    const int above = at.y() - screen.top();
    const int right = screen.right() - at.x();
    const int left = at.x() - screen.left();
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
    place.setX(std::clamp(place.x(), screen.left(),
                          std::max(screen.left(), screen.right() + 1 - size.width())));
    place.setY(std::clamp(place.y(), screen.top(),
                          std::max(screen.top(), screen.bottom() + 1 - size.height())));
    return place;
}

std::optional<int> RunPopupMenu(const ui::Menu& menu, int flags, std::optional<int> defaultItem,
                                QPoint at, QWidget* parent, NestedLoops& loops) {
    if (loops.Ended()) {
        return std::nullopt;
    }
    QMenu popup(parent);
    popup.setObjectName(QString::fromStdString(menu.Name()));
    popup.setWindowTitle(QString::fromStdString(ui::StripAccessKey(menu.Caption())));
    FillMenu(popup, menu, defaultItem);
    if (popup.actions().isEmpty()) {
        return std::nullopt;
    }
    std::optional<int> chosen;
    QEventLoop loop;
    QObject::connect(&popup, &QMenu::triggered, [&](QAction* action) {
        chosen = ItemIndexOf(*action);
        popup.hide();
    });
    QObject::connect(&popup, &QMenu::aboutToHide, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    QPoint place = PopupPosition(at, popup.sizeHint().width(), flags);
    if (PointerCatcher::Needed()) {
        if (const QScreen* screen = QGuiApplication::screenAt(at)) {
            place = PopupPositionBesidePanel(place, at, popup.sizeHint(), screen->geometry());
        }
    }
    popup.popup(place);
    if (!popup.isVisible()) {
        return std::nullopt;
    }
    loops.Run(loop);
    popup.hide();
    return loops.Ended() ? std::nullopt : chosen;
}

}  // namespace desktop::qt
