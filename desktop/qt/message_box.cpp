/*
 * Shows a message box and waits in a nested event loop for its answer. ButtonOrder is the common
 * source for the set of buttons, the default button (the first) and the answer without a press
 * (the last). A click is noted by one signal and the end of the dialog quits the loop by another,
 * while the NestedLoops object can end the wait from outside.
 */
#include "desktop/qt/message_box.h"

#include <QEventLoop>
#include <QPushButton>

#include "ui/message_box.h"

namespace desktop::qt {

namespace {

// The length is passed along because a string_view need not end in a zero byte.
QString FromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The buttons of a style in their order on the box; the first is the default.
QList<QMessageBox::StandardButton> ButtonOrder(ui::MessageStyle style) {
    switch (ui::ButtonsOf(style)) {
        case ui::MessageButtons::OkCancel:
            return {QMessageBox::Ok, QMessageBox::Cancel};
        case ui::MessageButtons::YesNoCancel:
            return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
        case ui::MessageButtons::YesNo:
            return {QMessageBox::Yes, QMessageBox::No};
        // With a single button the first and the last are the same, so ending early answers Ok
        // here.
        default:
            return {QMessageBox::Ok};
    }
}

}  // namespace

QMessageBox::Icon IconOfStyle(ui::MessageStyle style) {
    switch (ui::IconOf(style)) {
        case ui::MessageIcon::Critical:
            return QMessageBox::Critical;
        case ui::MessageIcon::Question:
            return QMessageBox::Question;
        case ui::MessageIcon::Exclamation:
            return QMessageBox::Warning;
        case ui::MessageIcon::Information:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

QMessageBox::StandardButtons ButtonsOfStyle(ui::MessageStyle style) {
    // The flags keep no order, so whoever needs the first or last button has to ask ButtonOrder.
    QMessageBox::StandardButtons buttons;
    for (const QMessageBox::StandardButton button : ButtonOrder(style)) {
        buttons |= button;
    }
    return buttons;
}

ui::MessageAnswer AnswerOf(QMessageBox::StandardButton button) {
    switch (button) {
        case QMessageBox::Yes:
            return ui::MessageAnswer::Yes;
        case QMessageBox::No:
            return ui::MessageAnswer::No;
        case QMessageBox::Cancel:
            return ui::MessageAnswer::Cancel;
        default:
            return ui::MessageAnswer::Ok;
    }
}

ui::MessageAnswer RunMessageBox(std::string_view text, ui::MessageStyle style,
                                std::string_view title, QWidget* parent, NestedLoops& loops) {
    const QList<QMessageBox::StandardButton> order = ButtonOrder(style);
    // Once the program has ended no box is shown: Yes/No/Cancel answers Cancel at once, Yes/No
    // answers No.
    if (loops.Ended()) {
        return AnswerOf(order.back());
    }
    QMessageBox box(IconOfStyle(style), FromView(title), FromView(text), ButtonsOfStyle(style),
                    parent);
    box.setObjectName(QStringLiteral("messageBox"));
    // By default Qt guesses the format, and a text with tags such as <b> could lose them to
    // formatting.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(order.front());
    box.setWindowModality(Qt::ApplicationModal);
    if (ui::IsSystemModal(style)) {
        // This has to come before show, because changing the flags of a visible window hides it.
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    }
    // Stands unless a click replaces it, as when EndAll stops the loop with the box still open.
    QMessageBox::StandardButton pressed = order.back();
    QEventLoop loop;
    QObject::connect(&box, &QMessageBox::buttonClicked,
                     [&](QAbstractButton* button) { pressed = box.standardButton(button); });
    QObject::connect(&box, &QMessageBox::finished, &loop, &QEventLoop::quit);
    box.show();
    box.raise();
    box.activateWindow();
    // Showing the box does not block; this loop does. The box's own exec would run a loop that
    // EndAll cannot reach.
    loops.Run(loop);
    // When the loop was ended from outside the box is still on screen, so it is hidden here before
    // the focus goes back.
    box.hide();
    // Without a window manager nobody gives the focus back to the window the
    // box stood over, and its keys (menu access keys among them) go nowhere.
    if (parent != nullptr && parent->isVisible()) {
        parent->window()->activateWindow();
    }
    return AnswerOf(pressed);
}

}  // namespace desktop::qt
