#include "desktop/qt/menu_scroll_arrow.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionMenuItem>

namespace desktop::qt {

namespace {

constexpr int kRepeatMilliseconds = 50;

}  // namespace

MenuScrollArrow::MenuScrollArrow(Direction direction, std::function<void()> scroll,
                                 std::function<bool()> canScroll)
    : direction_(direction), scroll_(std::move(scroll)), canScroll_(std::move(canScroll)) {
    repeat_.setInterval(kRepeatMilliseconds);
    QObject::connect(&repeat_, &QTimer::timeout, this, [this] { scroll_(); });
    setMouseTracking(true);
}

QSize MenuScrollArrow::sizeHint() const {
    const int height = std::max(style()->pixelMetric(QStyle::PM_MenuScrollerHeight, nullptr, this),
                                fontMetrics().height() / 2);
    return {1, height};
}

void MenuScrollArrow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionMenuItem option;
    option.initFrom(this);
    option.menuItemType = QStyleOptionMenuItem::Scroller;
    if (canScroll_()) {
        option.state |= QStyle::State_Enabled;
    } else {
        option.state &= ~QStyle::State_Enabled;
        option.palette.setCurrentColorGroup(QPalette::Disabled);
    }
    if (direction_ == Direction::Down) {
        option.state |= QStyle::State_DownArrow;
    }
    option.rect = rect();
    style()->drawControl(QStyle::CE_MenuScroller, &option, &painter, this);
}

// The pointer enters both by moving in and by the menu appearing under it:
// where it entered tells the two apart at its next move.
void MenuScrollArrow::enterEvent(QEnterEvent* event) {
    enteredAt_ = event->globalPosition().toPoint();
}

void MenuScrollArrow::leaveEvent(QEvent*) {
    enteredAt_.reset();
    repeat_.stop();
}

void MenuScrollArrow::mouseMoveEvent(QMouseEvent* event) {
    if (!repeat_.isActive() && enteredAt_ != event->globalPosition().toPoint()) {
        repeat_.start();
    }
    event->ignore();
}

void MenuScrollArrow::mousePressEvent(QMouseEvent* event) {
    scroll_();
    event->accept();
}

// The release must not reach the menu, which would take it for a choice.
void MenuScrollArrow::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}

}  // namespace desktop::qt
