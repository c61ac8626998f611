#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desktop/win32/control_view.h"
#include "desktop/win32/desktop_context.h"
#include "desktop/win32/menu_bar.h"
#include "desktop/win32/win32_api.h"
#include "ui/window.h"

namespace desktop::win32 {

// A form kit window as a top-level window: its menu bar above a client area
// that holds the controls at their twips places. What the program changes in
// the models shows at once; the user's actions go to the models. The window
// sets the models' listeners and clears them when it goes; once its model is
// gone, it passes nothing on.
class FormWindow final : private ControlHost {
public:
    // `owner`: the window it belongs to (it stays above it and out of the
    // taskbar), or none.
    FormWindow(ui::Window& model, DesktopContext& context, HWND owner);
    FormWindow(const FormWindow&) = delete;
    FormWindow& operator=(const FormWindow&) = delete;
    ~FormWindow() override;

    HWND Handle() const { return window_; }
    ui::Window& Model() const { return model_; }
    // The child window of one of the model's controls; none for a control
    // that the window paints itself.
    HWND ControlHandle(const ui::Control& control) const;

    // Shows the window in front, with a control focused: the model's, else
    // the first that takes the focus.
    void Present();
    void Hide();
    // Runs once the model has been unloaded.
    void OnUnloaded(std::function<void()> unloaded) { onUnloaded_ = std::move(unloaded); }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    bool ModelAlive() const;

    // ControlHost
    bool TakesInput() const override;
    TwipsPerPixel Scale() const override { return context_.Scale(); }
    HWND ClientWindow() const override { return window_; }
    HFONT FontOf(const ui::Control& control) override;
    void ControlFocused(ControlView& view) override;
    void ControlMoved(ControlView& view, const RECT& before) override;

    void BuildControls();
    void SyncWindow();
    void SyncFrame();
    void SyncIcon();
    void SyncPlace();
    void SyncPointer();
    void Unloaded();

    // Messages.
    void Command(WPARAM wParam, LPARAM lParam);
    LRESULT DefaultButtonId() const;
    void PressIfShown(ui::Button* button);
    bool SetCursorShape(WPARAM wParam, LPARAM lParam);
    void MouseMoved(WPARAM wParam, LPARAM lParam);
    void Paint();
    void UserMoved();
    void ApplyModelFocus();
    void FocusFirstControl();
    std::optional<LRESULT> ControlColors(WPARAM wParam, LPARAM lParam);

    ControlView* ViewOf(const ui::Control* control) const;
    ControlView* ViewWithId(int id) const;
    ControlView* ViewWithHandle(HWND handle) const;

    ui::Window& model_;
    ui::WindowHandle modelHandle_;
    DesktopContext& context_;
    HWND window_ = nullptr;
    std::unique_ptr<MenuBar> menuBar_;
    std::vector<std::unique_ptr<ControlView>> views_;
    std::function<void()> onUnloaded_;
    std::wstring shownCaption_;
    std::optional<ui::FrameStyle> shownFrame_;
    ui::PictureHandle shownIcon_ = ui::kNoPicture;
    bool iconShown_ = false;
    ui::MousePointer shownPointer_ = ui::MousePointer::Default;
    // While building or placing itself, the window's own moves are not the user's.
    bool building_ = true;
    bool placing_ = false;
    // Going: no message reaches the models any more.
    bool detached_ = false;
};

// The window styles of a frame: a fixed dialog frame without minimise and
// maximise boxes, with or without its close box, or a sizable window.
DWORD StyleFor(ui::FrameStyle frame);
DWORD ExStyleFor(ui::FrameStyle frame);

}  // namespace desktop::win32
