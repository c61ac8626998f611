#pragma once

#include <functional>

#include "desktop/win32/message_loops.h"
#include "ui/desktop.h"

namespace desktop::win32 {

// Runs a file read on a thread of its own while the message loop goes on,
// so that the icon and its menus answer while a large file is read, with the
// busy pointer meanwhile. Returns the read's result once it has ended (also
// when the program ends meanwhile); the program's logic never sees the
// thread.
ui::FileRead ReadWhileServingMessages(std::function<ui::FileRead()> read, MessageLoops& loops);

}  // namespace desktop::win32
