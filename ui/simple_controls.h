#pragma once

#include <string>

#include "ui/control.h"

namespace ui {

enum class TextAlignment { Left, Center, Right };

class Label final : public Control {
public:
    Label(std::string name, Geometry place) : Control(ControlKind::Label, std::move(name), place) {}

    // Sized to its text: the desktop grows or shrinks it to fit the caption.
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool on);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool on);
    // A single border: with no caption, a thin rule.
    bool BorderSingle() const { return borderSingle_; }
    void SetBorderSingle(bool on);
    TextAlignment Alignment() const { return alignment_; }
    void SetAlignment(TextAlignment alignment);

private:
    bool autoSize_ = false;
    bool transparent_ = false;
    bool borderSingle_ = false;
    TextAlignment alignment_ = TextAlignment::Left;
};

class Button final : public Control {
public:
    Button(std::string name, Geometry place, std::string caption);

    // The default button answers Enter, the cancel button Esc.
    bool IsDefault() const { return isDefault_; }
    void SetDefault(bool on);
    bool IsCancel() const { return isCancel_; }
    void SetCancel(bool on);

    // What a press of the button does; Press() runs it as a user's click would,
    // unless the button is disabled.
    Event<> Click;
    void Press();

private:
    bool isDefault_ = false;
    bool isCancel_ = false;
};

// A two-state check box. Click is raised whenever the state changes, whether
// the user or the program changed it.
class CheckBox final : public Control {
public:
    CheckBox(std::string name, Geometry place, std::string caption);

    bool Checked() const { return checked_; }
    void SetChecked(bool checked);

    Event<> Click;

private:
    bool checked_ = false;
};

class TextBox final : public Control {
public:
    TextBox(std::string name, Geometry place)
        : Control(ControlKind::TextBox, std::move(name), place) {}

    const std::string& Text() const { return text_; }
    // The program may set any text; MaxLength limits what the user types.
    void SetText(std::string text);
    // Characters (code points), not bytes; 0 means no limit.
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int characters);
    // What the user's typing does: refused past MaxLength characters.
    bool UserTypes(std::string text);

    // Selection, in characters.
    int SelStart() const { return selStart_; }
    int SelLength() const { return selLength_; }
    void Select(int start, int length);
    void SelectAll();

    Event<> GotFocus;
    Event<> Change;

private:
    std::string text_;
    int maxLength_ = 0;
    int selStart_ = 0;
    int selLength_ = 0;
};

class Shape final : public Control {
public:
    Shape(std::string name, Geometry place, Color border);

    Color BorderColor() const { return border_; }

private:
    Color border_;
};

// A picture box or image showing one picture.
class Picture final : public Control {
public:
    Picture(std::string name, Geometry place, PictureHandle picture = kNoPicture)
        : Control(ControlKind::Picture, std::move(name), place), picture_(picture) {}

    PictureHandle Image() const { return picture_; }
    void SetImage(PictureHandle picture);

private:
    PictureHandle picture_;
};

// Number of characters (UTF-8 code points) in a text.
int CharacterCount(std::string_view text);

}  // namespace ui
