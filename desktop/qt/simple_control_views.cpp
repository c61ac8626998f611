/*
 * Shows labels, buttons, check boxes, shapes and pictures of the ui model as Qt widgets. Each view
 * creates its widget while constructing and hands it to ControlView. From then on SyncContent
 * carries the model's state to the widget, and the click handlers of buttons and check boxes carry
 * the user's action back to the model. Captions, the default mark and the check mark are written
 * only where they differ from what the widget already has.
 */
#include "desktop/qt/simple_control_views.h"

#include <QPainter>
#include <QSignalBlocker>

#include "desktop/qt/artwork.h"

namespace desktop::qt {

namespace {

Qt::Alignment QtAlignment(ui::TextAlignment alignment) {
    switch (alignment) {
        case ui::TextAlignment::Center:
            return Qt::AlignHCenter | Qt::AlignTop;
        case ui::TextAlignment::Right:
            return Qt::AlignRight | Qt::AlignTop;
        // Left shares the final return, which also answers for a value outside the enumeration.
        case ui::TextAlignment::Left:
            break;
    }
    return Qt::AlignLeft | Qt::AlignTop;
}

class ShapeWidget final : public QWidget {
public:
    ShapeWidget(QWidget& parent, QColor color) : QWidget(&parent), color_(color) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(color_);
        painter.setBrush(Qt::NoBrush);
        // A one-pixel outline reaches one pixel beyond the rectangle's width and height. For a 10
        // by 10 widget the rectangle is therefore 9 by 9, which puts the right and bottom lines on
        // pixel 9, still inside the widget.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    QColor color_;
};

}  // namespace

// The base class gets the widget first, so Widget() can already be cast back to its real type
// further down the initialiser list.
LabelView::LabelView(ui::Label& model, QWidget& parent, ControlHost& host)
    : ControlView(model, new QLabel(&parent), host),
      label_(model),
      widget_(static_cast<QLabel*>(&Widget())) {
    widget_->setTextFormat(Qt::PlainText);
    widget_->setLineWidth(1);
}

void LabelView::SyncContent() {
    const QString text = QString::fromStdString(label_.Caption());
    if (widget_->text() != text) {
        widget_->setText(text);
    }
    widget_->setAlignment(QtAlignment(label_.Alignment()));
    // A label of fixed size wraps its text to fit the width; one sized to its text keeps its lines
    // whole.
    widget_->setWordWrap(!label_.AutoSize());
    widget_->setFrameStyle(label_.BorderSingle() ? QFrame::Panel | QFrame::Sunken
                                                 : QFrame::NoFrame);
}

QRect LabelView::PlaceInPixels() const {
    QRect place = ControlView::PlaceInPixels();
    if (label_.AutoSize()) {
        // The position stays the model's, but the size follows the text, font and frame the widget
        // has at this moment, so a new caption counts only after SyncContent has set it.
        place.setSize(widget_->sizeHint());
    }
    return place;
}

ControlView::ColorRoles LabelView::Roles() const {
    return {QPalette::WindowText, QPalette::Window, !label_.Transparent()};
}

ButtonView::ButtonView(ui::Button& model, QWidget& parent, ControlHost& host)
    : ControlView(model, new QPushButton(&parent), host),
      button_(model),
      widget_(static_cast<QPushButton*>(&Widget())) {
    QObject::connect(widget_, &QPushButton::clicked, [this] {
        if (TakesInput()) {
            button_.Press();
        }
    });
}

void ButtonView::SyncContent() {
    const QString text = QString::fromStdString(button_.Caption());
    if (widget_->text() != text) {
        widget_->setText(text);
    }
    if (widget_->isDefault() != button_.IsDefault()) {
        widget_->setDefault(button_.IsDefault());
    }
}

ControlView::ColorRoles ButtonView::Roles() const {
    return {QPalette::ButtonText, QPalette::Button, false};
}

CheckBoxView::CheckBoxView(ui::CheckBox& model, QWidget& parent, ControlHost& host)
    : ControlView(model, new QCheckBox(&parent), host),
      checkBox_(model),
      widget_(static_cast<QCheckBox*>(&Widget())) {
    QObject::connect(widget_, &QCheckBox::clicked, [this](bool checked) {
        if (TakesInput()) {
            checkBox_.SetChecked(checked);
        }
    });
}

void CheckBoxView::SyncContent() {
    // Setting the check mark from the model makes Qt emit toggled; blocking the widget's signals
    // keeps a sync from being announced as a change.
    const QSignalBlocker quiet(widget_);
    const QString text = QString::fromStdString(checkBox_.Caption());
    if (widget_->text() != text) {
        widget_->setText(text);
    }
    if (widget_->isChecked() != checkBox_.Checked()) {
        widget_->setChecked(checkBox_.Checked());
    }
}

ShapeView::ShapeView(ui::Shape& model, QWidget& parent, ControlHost& host)
    : ControlView(model, new ShapeWidget(parent, QtColor(model.BorderColor())), host) {}

void ShapeView::SyncContent() {
    Widget().update();
}

PictureView::PictureView(ui::Picture& model, QWidget& parent, ControlHost& host)
    : ControlView(model, new QLabel(&parent), host),
      picture_(model),
      widget_(static_cast<QLabel*>(&Widget())) {
    widget_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void PictureView::SyncContent() {
    // The picture is requested for the view's present size in pixels, so a resized view needs
    // another sync to get a matching one.
    widget_->setPixmap(PictureFor(picture_.Image(), PlaceInPixels().size()));
}

}  // namespace desktop::qt
