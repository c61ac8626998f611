/*
 * Holds the state that the control kinds share and reports each write to one listener. Setters
 * store first and call Changed last, so the listener reads the new value. They do not compare with
 * the old value, so setting an equal one notifies again.
 */
#include "ui/control.h"

namespace ui {

Control::Control(ControlKind kind, std::string name, Geometry place)
    : kind_(kind), name_(std::move(name)), place_(place) {}

void Control::Changed() const {
    if (listener_) {
        listener_();
    }
}

void Control::Move(double left, double top, double width, double height) {
    place_ = {left, top, width, height};
    Changed();
}

void Control::Move(double left, double top) {
    // Delegates to the full Move, which keeps the size and notifies once.
    Move(left, top, place_.width, place_.height);
}

void Control::SetCaption(std::string caption) {
    caption_ = std::move(caption);
    Changed();
}

void Control::SetVisible(bool visible) {
    visible_ = visible;
    Changed();
}

void Control::SetEnabled(bool enabled) {
    enabled_ = enabled;
    Changed();
}

void Control::SetFont(Font font) {
    font_ = std::move(font);
    Changed();
}

void Control::SetForeColor(Color color) {
    foreColor_ = color;
    Changed();
}

void Control::SetBackColor(Color color) {
    backColor_ = color;
    Changed();
}

}  // namespace ui
