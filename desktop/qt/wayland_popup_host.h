#pragma once

#include <QObject>
#include <Qt>

class QMenu;
class QWidget;

namespace desktop::qt {

// Under Qt's Wayland platform a menu opens where the program puts it only as
// a popup of one of the program's own surfaces, and Qt asks the compositor to
// give such a popup the input only after an input event on one of them,
// which a press on a panel's icon never is: the panel gets it. Without that
// Qt makes the menu a window of its own, which the compositor places as it
// likes. So the menu opens as a popup without an input grab of the pointer
// catcher's surface (see PointerCatcher), which then covers the workspace,
// has the keyboard focus and takes the clicks outside the menu: while the
// host lives, it passes the keys on to the menu and closes the menu,
// unchosen, on a press outside it.
class WaylandPopupHost : public QObject {
public:
    // Whether menus need one: Qt's Wayland platform.
    static bool Needed();

    WaylandPopupHost(QMenu& menu, QWidget& surface);
    WaylandPopupHost(const WaylandPopupHost&) = delete;
    WaylandPopupHost& operator=(const WaylandPopupHost&) = delete;
    ~WaylandPopupHost() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMenu& menu_;
    QWidget& surface_;
    Qt::WindowFlags flags_;
};

}  // namespace desktop::qt
