#pragma once

#include <string>

#include "desktop/win32/control_view.h"
#include "ui/simple_controls.h"

namespace desktop::win32 {

// A static text; an autosized one takes the size of its caption, a bordered
// one without a caption is a sunken rule.
class LabelView final : public ControlView {
public:
    LabelView(ui::Label& model, ControlHost& host, int id);

    ui::PixelRect PlaceInPixels() const override;
    bool Graphical() const override { return true; }
    std::optional<HBRUSH> Colors(HDC dc) override;

protected:
    void SyncContent() override;

private:
    ui::Label& label_;
    std::wstring shown_;
};

class ButtonView final : public ControlView {
public:
    ButtonView(ui::Button& model, ControlHost& host, int id);

    void Command(int code) override;

protected:
    void SyncContent() override;

private:
    ui::Button& button_;
    std::wstring shown_;
};

// A check box whose state the model keeps: a click asks the model to change
// it, and the box shows what the model then holds.
class CheckBoxView final : public ControlView {
public:
    CheckBoxView(ui::CheckBox& model, ControlHost& host, int id);

    void Command(int code) override;
    std::optional<HBRUSH> Colors(HDC dc) override;

protected:
    void SyncContent() override;

private:
    ui::CheckBox& checkBox_;
    std::wstring shown_;
};

// A rectangle outline, painted by its window.
class ShapeView final : public ControlView {
public:
    ShapeView(ui::Shape& model, ControlHost& host, int id);

    bool Graphical() const override { return true; }
    void Paint(HDC dc) override;

protected:
    void SyncContent() override {}

private:
    ui::Shape& shape_;
};

// A picture on its background colour, painted by its window.
class PictureView final : public ControlView {
public:
    PictureView(ui::Picture& model, ControlHost& host, int id);

    bool Graphical() const override { return true; }
    void Paint(HDC dc) override;

protected:
    void SyncContent() override {}

private:
    ui::Picture& picture_;
};

// Sets a child window's text when it differs from what it shows.
void SyncWindowText(HWND window, std::wstring& shown, const std::string& text);

}  // namespace desktop::win32
