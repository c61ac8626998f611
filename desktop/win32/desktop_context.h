#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "desktop/win32/app_window.h"
#include "desktop/win32/fonts.h"
#include "desktop/win32/message_loops.h"
#include "desktop/win32/screen_units.h"
#include "ui/window.h"

namespace desktop::win32 {

class FormWindow;

// What the parts of the desktop share: the message loops, the fonts, the
// program's hidden window, the forms on the screen and the hidden windows of
// forms that are never shown (the tray program's host window).
class DesktopContext {
public:
    DesktopContext();
    DesktopContext(const DesktopContext&) = delete;
    DesktopContext& operator=(const DesktopContext&) = delete;
    ~DesktopContext();

    MessageLoops& Loops() { return loops_; }
    FontCache& Fonts() { return fonts_; }
    AppWindow& App() { return app_; }
    TwipsPerPixel Scale() const { return scale_; }
    // Whether the user's input may reach the program: it has not ended and
    // is not dropping what the user did while it could not answer.
    bool TakesInput() const { return !loops_.Ended() && !dropping_; }
    // Runs `wait` taking no input, then drops the input that waits for the
    // program: the keyboard and mouse messages in its queue, and the tray
    // icon's callbacks that the shell sent meanwhile (delivered during the
    // wait or while the queue is looked at, they find the program taking no
    // input).
    int WaitWithoutInput(const std::function<int()>& wait);
    // The forms that are loaded, each by its handle: those on the screen from
    // the topmost down, then those with a hidden window.
    std::vector<ui::WindowHandle> LoadedForms() const;

    // The forms shown, the topmost last.
    void Shown(FormWindow& form) { shown_.push_back(&form); }
    void Gone(FormWindow& form);
    // The topmost form shown; none when no form is shown.
    HWND Topmost() const;
    // The window of a form: its view when it is shown, else its hidden window,
    // created now for a form that is loaded. None for an unloaded form that
    // has no window.
    HWND HandleFor(ui::Window& window);
    // The same for a form's 32-bit handle; none for a handle of no form.
    HWND HandleFor(ui::WindowHandle handle);
    // The shown view of a form; none when it is not shown.
    FormWindow* ShownView(const ui::Window& window) const;
    // Drops the hidden window of a form that is about to be shown.
    void DropHiddenWindow(const ui::Window& window);

private:
    void RemoveHiddenWindow(WPARAM handle);

    MessageLoops loops_;
    bool dropping_ = false;
    FontCache fonts_;
    AppWindow app_;
    TwipsPerPixel scale_;
    std::vector<FormWindow*> shown_;
    std::map<ui::WindowHandle, std::unique_ptr<FormWindow>> hidden_;
};

}  // namespace desktop::win32
