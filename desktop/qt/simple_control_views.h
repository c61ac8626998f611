#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "desktop/qt/control_view.h"
#include "ui/simple_controls.h"

namespace desktop::qt {

// A label: plain text (an "&" shows as itself), optionally sized to its
// text, transparent, or with a single sunken border (a thin rule when it
// has no caption).
class LabelView final : public ControlView {
public:
    LabelView(ui::Label& model, QWidget& parent, ControlHost& host);
    QRect PlaceInPixels() const override;
    bool Graphical() const override { return true; }

protected:
    void SyncContent() override;
    ColorRoles Roles() const override;

private:
    ui::Label& label_;
    QLabel* widget_;
};

// A command button; a click presses it. Enter and Esc are the window's.
class ButtonView final : public ControlView {
public:
    ButtonView(ui::Button& model, QWidget& parent, ControlHost& host);

protected:
    void SyncContent() override;
    ColorRoles Roles() const override;

private:
    ui::Button& button_;
    QPushButton* widget_;
};

class CheckBoxView final : public ControlView {
public:
    CheckBoxView(ui::CheckBox& model, QWidget& parent, ControlHost& host);

protected:
    void SyncContent() override;

private:
    ui::CheckBox& checkBox_;
    QCheckBox* widget_;
};

// A rectangle outline in the shape's colour; the pointer passes through it
// to the controls beneath.
class ShapeView final : public ControlView {
public:
    ShapeView(ui::Shape& model, QWidget& parent, ControlHost& host);
    bool Graphical() const override { return true; }

protected:
    void SyncContent() override;
};

class PictureView final : public ControlView {
public:
    PictureView(ui::Picture& model, QWidget& parent, ControlHost& host);
    bool Graphical() const override { return true; }

protected:
    void SyncContent() override;

private:
    ui::Picture& picture_;
    QLabel* widget_;
};

}  // namespace desktop::qt
