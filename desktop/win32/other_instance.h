#pragma once

namespace desktop::win32 {

// Brings the visible windows of the program's other running instance to
// the front: each form, and last the modal window that stands over it.
void BringOtherInstanceWindowsForward();

}  // namespace desktop::win32
