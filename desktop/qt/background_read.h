#pragma once

#include <functional>

#include "desktop/qt/nested_loops.h"
#include "ui/desktop.h"

namespace desktop::qt {

// Runs a file read on a thread of its own while the event loop goes on, so
// that the icon and its menus answer while a large file is read, with the
// busy pointer meanwhile. Returns the read's result once it has ended (also
// when the program ends meanwhile); the program's logic never sees the
// thread.
ui::FileRead ReadWhileServingEvents(std::function<ui::FileRead()> read, NestedLoops& loops);

}  // namespace desktop::qt
