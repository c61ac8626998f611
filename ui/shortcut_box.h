#pragma once

#include <string>

#include "ui/control.h"
#include "ui/shortcut.h"

namespace ui {

// A box that takes a key combination instead of typing: each combination the
// user presses in it (a modifier alone is none) is raised as Pressed, and the
// program decides what the box then shows as its caption. Tab, Shift+Tab,
// Return and Esc alone keep their usual jobs in the window.
class ShortcutBox final : public Control {
public:
    ShortcutBox(std::string name, Geometry place)
        : Control(ControlKind::ShortcutBox, std::move(name), place) {}

    // What the view calls for each pressed combination.
    void UserPresses(const Shortcut& shortcut) { Pressed(shortcut); }
    // Whether the view passes the combination on to the window instead.
    static bool LeftToWindow(const Shortcut& shortcut);

    Event<const Shortcut&> Pressed;
};

}  // namespace ui
