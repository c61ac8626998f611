/*
 * Keeps a QLineEdit and its text box model in step. The user's edits and selection moves go to the
 * model; SyncContent brings the model's limit, text and selection back. The model counts
 * characters and Qt counts UTF-16 units, so positions are converted at each crossing.
 */
#include "desktop/qt/text_box_view.h"

#include <QSignalBlocker>

#include "desktop/qt/text_positions.h"

namespace desktop::qt {

QValidator::State CharacterLimit::validate(QString& input, int&) const {
    // With a limit of 3, "ab" and an emoji pass despite their 4 UTF-16 units. Invalid makes
    // QLineEdit drop the edit.
    return limit_ > 0 && CodePointCount(input) > limit_ ? Invalid : Acceptable;
}

TextBoxView::TextBoxView(ui::TextBox& model, QWidget& parent, ControlHost& host)
    : ControlView(model, new QLineEdit(&parent), host),
      textBox_(model),
      widget_(static_cast<QLineEdit*>(&Widget())),
      limit_(new CharacterLimit(widget_)) {
    widget_->setValidator(limit_);
    QObject::connect(widget_, &QLineEdit::textEdited,
                     [this](const QString& text) { UserEdited(text); });
    QObject::connect(widget_, &QLineEdit::selectionChanged, [this] { ReportSelection(); });
    QObject::connect(widget_, &QLineEdit::cursorPositionChanged, [this] { ReportSelection(); });
}

void TextBoxView::UserEdited(const QString& text) {
    if (!TakesInput()) {
        return;
    }
    if (!textBox_.UserTypes(text.toStdString())) {
        // The model refused the typing, so its own text replaces what the widget shows.
        SyncContent();
        return;
    }
    ReportSelection();
}

TextBoxView::Selection TextBoxView::ShownSelection() const {
    const QString text = widget_->text();
    if (widget_->hasSelectedText()) {
        const int start = widget_->selectionStart();
        const int end = start + widget_->selectionLength();
        // Both ends are converted, since a length alone cannot be: an emoji between "a" and "b" is
        // start 1, length 2 in UTF-16 and becomes {1, 1}.
        const int startCharacter = CharacterIndex(text, start);
        return {startCharacter, CharacterIndex(text, end) - startCharacter};
    }
    return {CharacterIndex(text, widget_->cursorPosition()), 0};
}

void TextBoxView::ReportSelection() {
    if (!TakesInput()) {
        return;
    }
    const Selection shown = ShownSelection();
    if (shown != Selection{textBox_.SelStart(), textBox_.SelLength()}) {
        textBox_.Select(shown.start, shown.length);
    }
}

void TextBoxView::SyncContent() {
    // setText moves the cursor to the end; with signals on, ReportSelection could overwrite the
    // model's selection before it is read below.
    const QSignalBlocker quiet(widget_);
    limit_->SetLimit(textBox_.MaxLength());
    const QString text = QString::fromStdString(textBox_.Text());
    // Setting an equal text would still move the cursor and clear the undo history.
    if (widget_->text() != text) {
        widget_->setText(text);
    }
    const Selection wanted{textBox_.SelStart(), textBox_.SelLength()};
    if (ShownSelection() == wanted) {
        return;
    }
    const int start = Utf16Index(text, wanted.start);
    if (wanted.length == 0) {
        widget_->deselect();
        widget_->setCursorPosition(start);
    } else {
        widget_->setSelection(start, Utf16Index(text, wanted.start + wanted.length) - start);
    }
}

ControlView::ColorRoles TextBoxView::Roles() const {
    return {QPalette::Text, QPalette::Base, false};
}

}  // namespace desktop::qt
