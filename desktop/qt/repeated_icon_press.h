#pragma once

#include <QObject>
#include <functional>

namespace desktop::qt {

// Qt takes a press over a notification-area icon that comes soon after the
// previous one, at the same place, for the second click of a double click:
// it reports a left one as a double click and drops a right or middle one.
// A press that follows a popup menu is a press of its own, though: the user
// saw the menu close and pressed anew. This filter hands each such double
// click over the icon (Qt's XEmbed icon window) to a handler, which takes it
// as a press (true: Qt's own handling is skipped) or leaves it to Qt.
class RepeatedIconPress final : public QObject {
public:
    // Watches every event of the application.
    explicit RepeatedIconPress(std::function<bool(Qt::MouseButton)> pressed);
    ~RepeatedIconPress() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<bool(Qt::MouseButton)> pressed_;
};

// Whether an object is the window that Qt docks in an XEmbed notification
// area for an icon.
bool IsTrayIconWindow(const QObject& object);

}  // namespace desktop::qt
