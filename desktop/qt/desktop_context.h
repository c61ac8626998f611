#pragma once

#include <vector>

#include "desktop/qt/input_gate.h"
#include "desktop/qt/nested_loops.h"
#include "desktop/qt/tray_press.h"
#include "ui/window.h"

class QWidget;

namespace desktop::qt {

class WindowView;

// What the parts of the desktop share: the nested loops, the input gate and
// the windows on the screen.
class DesktopContext {
public:
    DesktopContext() = default;
    DesktopContext(const DesktopContext&) = delete;
    DesktopContext& operator=(const DesktopContext&) = delete;

    NestedLoops& Loops() { return loops_; }
    InputGate& Input() { return input_; }
    TrayPress& Press() { return press_; }

    // Whether the user's input may reach the program: it has not ended and
    // does not wait.
    bool TakesInput() const { return !loops_.Ended() && !input_.Closed(); }

    // Counts the popup menus that have closed, so that a press can tell
    // whether one came between it and the press before.
    void PopupClosed() { ++popupsClosed_; }
    int PopupsClosed() const { return popupsClosed_; }

    // The windows shown, the topmost last.
    void Shown(WindowView& view) { shown_.push_back(&view); }
    void Gone(WindowView& view);
    WindowView* ViewOf(const ui::Window& window) const;
    // The topmost window shown, or none: the parent of a new dialog or menu.
    QWidget* Topmost() const;
    // The view of a window if it is shown, else the topmost window.
    QWidget* ParentFor(const ui::Window& owner) const;

private:
    NestedLoops loops_;
    InputGate input_;
    TrayPress press_;
    std::vector<WindowView*> shown_;
    int popupsClosed_ = 0;
};

}  // namespace desktop::qt
