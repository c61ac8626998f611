#pragma once

class QMenu;

namespace desktop::qt {

// Notes the popup menu that is open while it is: a press on the icon that a
// Wayland panel reports while a menu of the program is open never went
// through the menu, as a press outside it does on X11 (the menu holds the
// pointer there), and has to close it the same way.
class OpenPopup {
public:
    explicit OpenPopup(QMenu& menu);
    OpenPopup(const OpenPopup&) = delete;
    OpenPopup& operator=(const OpenPopup&) = delete;
    ~OpenPopup();

    // The innermost popup menu open, or none.
    static QMenu* Current();

private:
    QMenu& menu_;
    OpenPopup* outer_;
};

}  // namespace desktop::qt
