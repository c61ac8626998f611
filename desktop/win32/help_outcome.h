#pragma once

#include <cstdint>

#include "ui/desktop.h"

namespace desktop::win32 {

// What ShellExecuteW's result (a value above 32 on success, an error code
// otherwise) says about opening the help file.
ui::HelpOutcome HelpOutcomeOf(std::intptr_t shellExecuteResult);

}  // namespace desktop::win32
