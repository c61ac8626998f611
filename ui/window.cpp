/*
 * Holds a window's state and tells its listener of changes, while a program-wide registry maps the
 * handle of each living window to its object. Controls and menus are kept as plain pointers and
 * not deleted here, so they must live as long as the window uses them. On focus and unload the
 * stored state changes first, then the callbacks run.
 */
#include "ui/window.h"

#include <unordered_map>

namespace ui {

namespace {

std::unordered_map<WindowHandle, Window*>& Registry() {
    // Built at first use, so a window constructed during static initialisation finds the map
    // ready.
    static std::unordered_map<WindowHandle, Window*> windows;
    return windows;
}

WindowHandle NextHandle() {
    static WindowHandle next = 0x10;
    // The step comes before the return: the first handle is 0x12, the next 0x14.
    return next += 2;
}

}  // namespace

Window::Window(std::string name) : name_(std::move(name)), handle_(NextHandle()) {
    Registry().emplace(handle_, this);
}

Window::~Window() {
    // Without this, FromHandle would return a dangling pointer for the old handle.
    Registry().erase(handle_);
}

Window* Window::FromHandle(WindowHandle handle) {
    const auto found = Registry().find(handle);
    return found == Registry().end() ? nullptr : found->second;
}

void Window::Changed() const {
    if (listener_.changed) {
        listener_.changed();
    }
}

void Window::SetCaption(std::string caption) {
    caption_ = std::move(caption);
    Changed();
}

void Window::Move(double left, double top) {
    Move(left, top, place_.width, place_.height);
}

void Window::Move(double left, double top, double width, double height) {
    place_ = {left, top, width, height};
    Changed();
}

void Window::SetIcon(PictureHandle icon) {
    icon_ = icon;
    Changed();
}

void Window::SetPointer(MousePointer pointer) {
    pointer_ = pointer;
    Changed();
}

void Window::SetFrame(FrameStyle frame) {
    frame_ = frame;
    Changed();
}

void Window::SetShowInTaskbar(bool show) {
    showInTaskbar_ = show;
    Changed();
}

void Window::SetWindowFont(Font font) {
    font_ = std::move(font);
    Changed();
}

void Window::SetState(WindowState state) {
    state_ = state;
    Changed();
}

void Window::Add(Control& control) {
    // Sets the back pointer from control to window; unlike the setters, adding does not call
    // Changed.
    control.owner_ = this;
    controls_.push_back(&control);
}

void Window::AddMenu(Menu& menu) {
    menus_.push_back(&menu);
}

Button* Window::DefaultButton() const {
    // The first match in the order of Add wins, even if that button is disabled.
    for (Control* control : controls_) {
        if (control->Kind() == ControlKind::Button && static_cast<Button*>(control)->IsDefault()) {
            return static_cast<Button*>(control);
        }
    }
    return nullptr;
}

Button* Window::CancelButton() const {
    for (Control* control : controls_) {
        if (control->Kind() == ControlKind::Button && static_cast<Button*>(control)->IsCancel()) {
            return static_cast<Button*>(control);
        }
    }
    return nullptr;
}

void Window::SetFocus(Control& control) {
    focused_ = &control;
    if (listener_.focusChanged) {
        listener_.focusChanged();
    }
    // GotFocus comes after the listener's call, and is raised again even if this text box already
    // had the focus.
    if (control.Kind() == ControlKind::TextBox) {
        static_cast<TextBox&>(control).GotFocus();
    }
}

void Window::FocusWindow() {
    // Null means that no control has the focus.
    focused_ = nullptr;
    if (listener_.focusChanged) {
        listener_.focusChanged();
    }
}

void Window::Unload() {
    if (!loaded_) {
        return;
    }
    // Cleared before the event, so a handler that calls Unload again returns at the check above
    // and the event is not raised twice.
    loaded_ = false;
    UnloadEvent();
    if (listener_.unloaded) {
        listener_.unloaded();
    }
}

void Window::UserCloses() {
    Unload();
}

}  // namespace ui
