/*
 * Decides which combinations go to the window; Shift is accepted with Tab, not with Return or Esc.
 */
#include "ui/shortcut_box.h"

namespace ui {

bool ShortcutBox::LeftToWindow(const Shortcut& shortcut) {
    const bool plain = shortcut.modifiers == 0;
    return (shortcut.key == "Tab" && (plain || shortcut.modifiers == kShift)) ||
           (plain && (shortcut.key == "Return" || shortcut.key == "Esc"));
}

}  // namespace ui
