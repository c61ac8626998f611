#pragma once

#include <string>

#include "desktop/win32/unique_handle.h"

namespace desktop::win32 {

// A named mutex in the user's session that marks a running instance of a
// program. The first holder keeps it for its lifetime; a later one finds it
// taken.
class InstanceMutex {
public:
    explicit InstanceMutex(const std::string& programName);

    // True when another process (or an earlier object) of this program holds
    // the name.
    bool AnotherInstance() const { return another_; }

private:
    UniqueHandle mutex_;
    bool another_ = false;
};

// The mutex's name: in the session's own namespace, so that each logged-on
// user has one instance.
std::wstring InstanceMutexName(const std::string& programName);

}  // namespace desktop::win32
