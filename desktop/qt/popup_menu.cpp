#include "desktop/qt/popup_menu.h"

#include <QEventLoop>
#include <QMenu>

#include "desktop/qt/menu_actions.h"
#include "ui/message_box.h"

namespace desktop::qt {

QPoint PopupPosition(QPoint at, int width, int flags) {
    if ((flags & ui::kTpmCenterAlign) != 0) {
        return {at.x() - width / 2, at.y()};
    }
    return at;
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
    popup.popup(PopupPosition(at, popup.sizeHint().width(), flags));
    if (!popup.isVisible()) {
        return std::nullopt;
    }
    loops.Run(loop);
    popup.hide();
    return loops.Ended() ? std::nullopt : chosen;
}

}  // namespace desktop::qt
