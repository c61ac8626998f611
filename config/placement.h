#pragma once

#include "ui/desktop.h"
#include "ui/simple_controls.h"
#include "ui/window.h"

namespace config {

// Vertical distance in twips from a window's top edge to its client area:
// a title bar, or a title bar with a menu bar below it.
inline constexpr double kDialogFrameOffset = 300;
inline constexpr double kMenuWindowFrameOffset = 600;
// Horizontal distance from a window's left edge to its client area.
inline constexpr double kFrameOffsetX = 60;

// Puts a normal window in the middle of the screen; a minimised or maximised
// window stays where it is, and so does a window whose left offset does not
// fit in 16 bits.
void CenterOnScreen(ui::Desktop& desktop, ui::Window& window);

// Moves the mouse pointer onto the middle of a button of a window that is
// opening, from the window's place at this moment.
void PointAtButton(ui::Desktop& desktop, const ui::Window& window, const ui::Button& button,
                   double frameOffsetY);

}  // namespace config
