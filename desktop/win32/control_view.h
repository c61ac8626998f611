#pragma once

#include <memory>
#include <optional>

#include "desktop/win32/screen_units.h"
#include "desktop/win32/win32_api.h"
#include "ui/appearance.h"
#include "ui/client_area.h"
#include "ui/control.h"

namespace desktop::win32 {

class ControlView;

// What a control's view asks of the window that holds it.
class ControlHost {
public:
    virtual ~ControlHost() = default;
    // Whether the user's input may reach the models now.
    virtual bool TakesInput() const = 0;
    virtual TwipsPerPixel Scale() const = 0;
    virtual HWND ClientWindow() const = 0;
    virtual HFONT FontOf(const ui::Control& control) = 0;
    // A control took the keyboard focus.
    virtual void ControlFocused(ControlView& view) = 0;
    // A control's place or size changed: the window may have to grow; a
    // painted control's area has to be drawn again.
    virtual void ControlMoved(ControlView& view, const RECT& before) = 0;
};

// The child window of one control, or a control that its window paints. The
// model tells the view of every change and the view shows it at once; the
// view reports the user's actions to the model. Sync never calls the model
// back.
class ControlView {
public:
    ControlView(const ControlView&) = delete;
    ControlView& operator=(const ControlView&) = delete;
    // Takes the child window with it.
    virtual ~ControlView();

    ui::Control& Model() const { return model_; }
    // The child window; none for a painted control.
    HWND Handle() const { return handle_; }
    int Id() const { return id_; }

    // Shows the model's current state.
    void Sync();
    // Where the control stands in the client area, in pixels.
    virtual ui::PixelRect PlaceInPixels() const;
    // The child window's own rectangle, when it differs from the place.
    virtual ui::PixelRect WindowPlace() const { return PlaceInPixels(); }
    // Labels, shapes and pictures lie beneath the other controls.
    virtual bool Graphical() const { return false; }
    // A notification code of WM_COMMAND from the child window.
    virtual void Command(int /*code*/) {}
    // WM_CTLCOLOR*: the brush to fill the control with, having set the
    // colours on the device context; none for the platform's own.
    virtual std::optional<HBRUSH> Colors(HDC /*dc*/) { return std::nullopt; }
    // Draws a painted control into its window's client area.
    virtual void Paint(HDC /*dc*/) {}

protected:
    ControlView(ui::Control& model, ControlHost& host, HWND handle, int id);
    virtual void SyncContent() = 0;
    ControlHost& Host() const { return host_; }
    bool TakesInput() const { return host_.TakesInput(); }
    // The brush of a colour, kept as long as the view.
    HBRUSH BrushOf(const ui::Color& color);

private:
    void SyncPlace();

    ui::Control& model_;
    ControlHost& host_;
    HWND handle_;
    int id_;
    RECT shownPlace_{};
    HBRUSH brush_ = nullptr;
    std::optional<ui::Color> brushColor_;
};

// Creates the view of a control in the host's client window with a child id.
std::unique_ptr<ControlView> MakeControlView(ui::Control& control, ControlHost& host, int id);

// Creates a child window of the client window.
HWND CreateChild(ControlHost& host, const wchar_t* windowClass, DWORD style, DWORD exStyle, int id);

COLORREF ColorRef(const ui::Color& color);

}  // namespace desktop::win32
