#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "settings/settings_access.h"

namespace settings {

// Runs a write and turns any exception (out of memory, a file system error)
// into a failed WriteResult, so that callers only ever see results.
template <typename Write>
WriteResult GuardedWrite(Write&& write) {
    try {
        return write();
    } catch (const std::exception& error) {
        return WriteFailed(error.what());
    } catch (...) {
        return WriteFailed("unexpected error");
    }
}

// Runs a read and gives the fallback when it throws: a read never fails.
template <typename Read>
std::string GuardedRead(Read&& read, std::string_view fallback) {
    try {
        return read();
    } catch (...) {
        try {
            return std::string(fallback);
        } catch (...) {
            return {};  // without memory even the fallback cannot be copied
        }
    }
}

}  // namespace settings
