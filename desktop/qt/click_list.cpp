/*
 * Turns Qt mouse and key events into the reports a form's list expects. Each press, double click
 * and key press first runs beforeInput_, then lets QListWidget change its current row where that
 * is wanted, and reports last, so listeners find the list already updated.
 */
#include "desktop/qt/click_list.h"

#include <QMouseEvent>

namespace desktop::qt {

namespace {

// An unset report is skipped, since calling an empty std::function would throw.
template <typename... Args>
void Report(const std::function<void(Args...)>& report, Args... args) {
    if (report) {
        report(args...);
    }
}

}  // namespace

std::optional<ui::MouseButton> FormButton(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton:
            return ui::MouseButton::Left;
        case Qt::RightButton:
            return ui::MouseButton::Right;
        case Qt::MiddleButton:
            return ui::MouseButton::Middle;
        default:
            return std::nullopt;
    }
}

ClickList::ClickList(QWidget& parent, std::function<void()> beforeInput, ui::ListReports reports)
    : QListWidget(&parent), beforeInput_(std::move(beforeInput)), reports_(std::move(reports)) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
}

// Gives -1 when no item lies under the pointer.
int ClickList::RowAt(const QMouseEvent& event) const {
    return indexAt(event.position().toPoint()).row();
}

void ClickList::mousePressEvent(QMouseEvent* event) {
    Report(beforeInput_);
    event->accept();
    const std::optional<ui::MouseButton> button = FormButton(event->button());
    const int row = RowAt(*event);
    // A left press on the empty area skips the base class, so it leaves the selection alone.
    if (event->button() == Qt::LeftButton && row >= 0) {
        QListWidget::mousePressEvent(event);
    }
    if (button) {
        Report(reports_.buttonPressed, *button);
    }
    // The row was worked out before any report ran, so a listener that changes the list does not
    // change the number passed here.
    if (event->button() == Qt::LeftButton && row >= 0) {
        Report(reports_.rowPressed, row);
    }
}

void ClickList::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt sends a double click in place of the second press, so a quick second right click is
    // handled as a press here instead of being lost.
    if (event->button() != Qt::LeftButton) {
        mousePressEvent(event);
        return;
    }
    Report(beforeInput_);
    event->accept();
    const int row = RowAt(*event);
    if (row < 0) {
        return;
    }
    QListWidget::mouseDoubleClickEvent(event);
    Report(reports_.rowDoubleClicked, row);
}

void ClickList::mouseMoveEvent(QMouseEvent* event) {
    const int before = currentRow();
    QListWidget::mouseMoveEvent(event);
    if (event->buttons() & Qt::LeftButton) {
        ReportMove(before);
    }
}

void ClickList::keyPressEvent(QKeyEvent* event) {
    Report(beforeInput_);
    const int before = currentRow();
    QListWidget::keyPressEvent(event);
    ReportMove(before);
}

void ClickList::ReportMove(int before) {
    const int now = currentRow();
    // A list left without a current row gives -1, which is not reported.
    if (now != before && now >= 0) {
        Report(reports_.rowMoved, now);
    }
}

}  // namespace desktop::qt
