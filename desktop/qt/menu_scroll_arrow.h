#pragma once

#include <QPoint>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>

namespace desktop::qt {

// One of the two scroll arrows at the ends of a menu too long for the
// screen, drawn as the style draws a menu's scrollers, grey at the end it
// points to. Resting the pointer on it scrolls the menu on, a press scrolls
// one row. A menu that opens under a pointer at rest is not pointed at: the
// arrow scrolls on only once the pointer has moved over it.
class MenuScrollArrow : public QWidget {
public:
    enum class Direction { Up, Down };
    MenuScrollArrow(Direction direction, std::function<void()> scroll,
                    std::function<bool()> canScroll);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Direction direction_;
    std::function<void()> scroll_;
    std::function<bool()> canScroll_;
    QTimer repeat_;
    std::optional<QPoint> enteredAt_;
};

}  // namespace desktop::qt
