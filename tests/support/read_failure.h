#pragma once

#include <optional>

#include "ui/desktop.h"

namespace testsupport {

// How a read failed, or nothing when it gave the file's bytes.
inline std::optional<ui::ReadFailure> FailureOf(const ui::FileRead& read) {
    return read ? std::nullopt : std::optional(read.error());
}

}  // namespace testsupport
