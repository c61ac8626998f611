#pragma once

#include <optional>
#include <string>

#include "ui/desktop.h"

namespace desktop::win32 {

// Physical memory and its load, from GlobalMemoryStatusEx (64-bit sizes).
std::optional<ui::MemoryStatus> ReadMemoryStatus();
// The user's locale's thousands separator; "," when it cannot be read.
std::string UserThousandsSeparator();

}  // namespace desktop::win32
