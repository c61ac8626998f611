/*
 * Carries out the state changes of the plain controls: a setter stores its value, then calls
 * Changed. Check boxes and text boxes also raise an event, but only when the value differs, so a
 * handler that sets the same value again does not recurse. Text lengths and selections count code
 * points, not bytes.
 */
#include "ui/simple_controls.h"

#include <algorithm>

#include "settings/utf8.h"

namespace ui {

int CharacterCount(std::string_view text) {
    return static_cast<int>(settings::utf8::CharacterCount(text));
}

void Label::SetAutoSize(bool on) {
    autoSize_ = on;
    Changed();
}

void Label::SetTransparent(bool on) {
    transparent_ = on;
    Changed();
}

void Label::SetBorderSingle(bool on) {
    borderSingle_ = on;
    Changed();
}

void Label::SetAlignment(TextAlignment alignment) {
    alignment_ = alignment;
    Changed();
}

Button::Button(std::string name, Geometry place, std::string caption)
    : Control(ControlKind::Button, std::move(name), place) {
    SetCaption(std::move(caption));
}

void Button::SetDefault(bool on) {
    isDefault_ = on;
    Changed();
}

void Button::SetCancel(bool on) {
    isCancel_ = on;
    Changed();
}

void Button::Press() {
    if (Enabled()) {
        Click();
    }
}

CheckBox::CheckBox(std::string name, Geometry place, std::string caption)
    : Control(ControlKind::CheckBox, std::move(name), place) {
    SetCaption(std::move(caption));
}

void CheckBox::SetChecked(bool checked) {
    if (checked == checked_) {
        return;
    }
    checked_ = checked;
    Changed();
    // The new state is stored first, so a Click handler reads it.
    Click();
}

void TextBox::SetText(std::string text) {
    if (text == text_) {
        return;
    }
    text_ = std::move(text);
    const int length = CharacterCount(text_);
    // The start is cut before the length, which depends on it: start 4 and length 3 in a new text
    // of 5 characters become 4 and 1.
    selStart_ = std::min(selStart_, length);
    selLength_ = std::min(selLength_, length - selStart_);
    Changed();
    Change();
}

void TextBox::SetMaxLength(int characters) {
    // A negative limit becomes 0, no limit; text already present is not shortened.
    maxLength_ = std::max(0, characters);
    Changed();
}

bool TextBox::UserTypes(std::string text) {
    // The argument is the whole text after the edit, not just the typed part; a refusal leaves
    // text and selection alone.
    if (maxLength_ > 0 && CharacterCount(text) > maxLength_) {
        return false;
    }
    SetText(std::move(text));
    return true;
}

void TextBox::Select(int start, int length) {
    const int size = CharacterCount(text_);
    // In a text of 10 characters, Select(8, 5) gives start 8 and length 2.
    selStart_ = std::clamp(start, 0, size);
    selLength_ = std::clamp(length, 0, size - selStart_);
    Changed();
}

void TextBox::SelectAll() {
    Select(0, CharacterCount(text_));
}

Shape::Shape(std::string name, Geometry place, Color border)
    : Control(ControlKind::Shape, std::move(name), place), border_(border) {}

void Picture::SetImage(PictureHandle picture) {
    picture_ = picture;
    Changed();
}

}  // namespace ui
