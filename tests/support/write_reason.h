#pragma once

#include <string>

#include "settings/settings_access.h"

namespace testsupport {

// The reason of a failed write, or the empty text for a write that was done:
// for checks and their messages, which look at the reason either way.
inline std::string ReasonOf(const settings::WriteResult& result) {
    return result ? std::string() : result.error().reason;
}

}  // namespace testsupport
