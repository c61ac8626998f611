#include "desktop/qt/popup_menu.h"

#include <QEventLoop>
#include <QMenu>

#include "desktop/qt/menu_actions.h"
#include "ui/menu.h"
#include "ui/message_box.h"

namespace desktop::qt {

QPoint PopupPosition(QPoint at, int width, int flags) {
    if ((flags & ui::kTpmCenterAlign) != 0) {
        return {at.x() - width / 2, at.y()};
    }
    return at;
}

std::optional<int> RunPopupMenu(QMenu& popup, int flags, QPoint at, NestedLoops& loops) {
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
    popup.popup(PopupPosition(at, popup.sizeHint().width(), flags));
    if (popup.isVisible()) {
        loops.Run(loop);
    }
    popup.hide();
    QObject::disconnect(triggered);
    QObject::disconnect(hidden);
    return loops.Ended() ? std::nullopt : chosen;
}

}  // namespace desktop::qt
