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

// The mutex's name: in the session's own namespace, with the user's SID in
// it. A tray icon belongs to the notification area of its session, so each
// session of a user gets its one instance (a global name would leave the
// user's second session without an icon); the SID keeps another user's
// instance in the same session (started with runas) from taking the name.
std::wstring InstanceMutexName(const std::string& programName);

}  // namespace desktop::win32
