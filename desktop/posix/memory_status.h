#pragma once

#include <optional>
#include <string_view>

#include "ui/desktop.h"

namespace posix {

// The physical memory from a text in the form of /proc/meminfo: MemTotal and
// MemAvailable in kB. None when either is missing or garbled, or the total
// is 0.
std::optional<ui::MemoryStatus> ParseMeminfo(std::string_view meminfo);

// The machine's physical memory now.
std::optional<ui::MemoryStatus> ReadMemoryStatus();

}  // namespace posix
