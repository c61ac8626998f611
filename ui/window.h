#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/appearance.h"
#include "ui/control.h"
#include "ui/event.h"
#include "ui/list_box.h"
#include "ui/menu.h"
#include "ui/simple_controls.h"

namespace ui {

using WindowHandle = std::uint32_t;

enum class FrameStyle { FixedDialog, FixedDialogNoControlBox, Sizable };
enum class WindowState { Normal, Minimized, Maximized };

// A window of a program: caption, place on the screen in twips, icon, pointer
// shape, frame, its controls (in tab order) and its menu bar. A window is
// created when it is opened and destroyed when it closes; Unload closes it.
class Window {
public:
    explicit Window(std::string name);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    virtual ~Window();

    const std::string& Name() const { return name_; }
    // A handle unique among the program's windows, never 0.
    WindowHandle Handle() const { return handle_; }
    static Window* FromHandle(WindowHandle handle);

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);
    const Geometry& Place() const { return place_; }
    double Left() const { return place_.left; }
    double Top() const { return place_.top; }
    double Width() const { return place_.width; }
    double Height() const { return place_.height; }
    void Move(double left, double top);
    void Move(double left, double top, double width, double height);

    PictureHandle Icon() const { return icon_; }
    void SetIcon(PictureHandle icon);
    MousePointer Pointer() const { return pointer_; }
    void SetPointer(MousePointer pointer);
    FrameStyle Frame() const { return frame_; }
    void SetFrame(FrameStyle frame);
    bool ShowInTaskbar() const { return showInTaskbar_; }
    void SetShowInTaskbar(bool show);
    const Font& WindowFont() const { return font_; }
    void SetWindowFont(Font font);
    WindowState State() const { return state_; }
    void SetState(WindowState state);

    const std::vector<Control*>& Controls() const { return controls_; }
    const std::vector<Menu*>& Menus() const { return menus_; }
    Button* DefaultButton() const;
    Button* CancelButton() const;

    // Focus. SetFocus raises the GotFocus of a text box, also when it has the
    // focus already (the view calls it only when the focus moves).
    Control* Focused() const { return focused_; }
    void SetFocus(Control& control);
    // The window itself takes the focus back from its controls.
    void FocusWindow();

    bool Loaded() const { return loaded_; }
    // Closes the window: raises Unload, then tells the desktop, which ends a
    // modal display of it. Further calls do nothing.
    void Unload();
    // The user asked to close the window (close box, platform's close command).
    void UserCloses();

    Event<> UnloadEvent;
    // Pointer moved over the window: button, shift state, x and y in twips.
    Event<int, int, double, double> MouseMove;

    struct Listener {
        ChangeListener changed;
        ChangeListener focusChanged;
        ChangeListener unloaded;
    };
    void SetListener(Listener listener) { listener_ = std::move(listener); }

protected:
    // Registers a control; the order of registration is the tab order.
    void Add(Control& control);
    void AddMenu(Menu& menu);

private:
    void Changed() const;

    std::string name_;
    WindowHandle handle_;
    std::string caption_;
    Geometry place_;
    PictureHandle icon_ = kNoPicture;
    MousePointer pointer_ = MousePointer::Default;
    FrameStyle frame_ = FrameStyle::FixedDialog;
    bool showInTaskbar_ = false;
    Font font_;
    WindowState state_ = WindowState::Normal;
    std::vector<Control*> controls_;
    std::vector<Menu*> menus_;
    Control* focused_ = nullptr;
    bool loaded_ = true;
    Listener listener_;
};

}  // namespace ui
