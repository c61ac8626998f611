#pragma once

#include <string>
#include <string_view>

#include "ui/file_lists.h"

namespace testsupport {

// A path written with slashes, as the platform writes it: with backslashes on
// Windows, unchanged elsewhere. Tests write their paths once for both.
inline std::string NativePath(std::string_view slashed) {
    std::string path(slashed);
    for (char& c : path) {
        if (c == '/') {
            c = ui::kPathSeparator;
        }
    }
    return path;
}

}  // namespace testsupport
