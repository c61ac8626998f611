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
// window stays where it is. On a screen so wide that the left offset does not
// fit in 16 bits the window is centred all the same.
void CenterOnScreen(ui::Desktop& desktop, ui::Window& window);

// Moves a window's outer frame to a left and top in twips. The screen shows a
// window at whole pixels, so the window takes the place of the pixel that
// holds that point: its left and top then read back where it really is, and
// whatever is placed from them (the pointer, the dialogs) starts from there.
void MoveWindow(ui::Desktop& desktop, ui::Window& window, double left, double top);

// Moves the mouse pointer onto the middle of a button of a window that is
// opening, from the window's place at this moment.
void PointAtButton(ui::Desktop& desktop, const ui::Window& window, const ui::Button& button,
                   double frameOffsetY);

}  // namespace config
