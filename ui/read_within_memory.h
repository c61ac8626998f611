#pragma once

#include <functional>

#include "ui/desktop.h"

namespace ui {

// Runs a whole-file read; running out of memory on the way reads as a file
// too large to hold, not as a crash. Both desktops' background reads use it.
FileRead ReadWithinMemory(const std::function<FileRead()>& read);

}  // namespace ui
