#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "desktop/posix/unique_fd.h"

namespace posix {

// Marks the one running instance of a program for this user by an exclusive
// lock on a file in the user's runtime folder ("$XDG_RUNTIME_DIR/<name>.lock",
// else "/tmp/<name>-<uid>.lock"). The lock ends with the process, also when it
// crashes or is killed, and is never passed on to a started program. The lock
// file stays; removing it would let two instances lock two different files.
class InstanceLock {
public:
    // None when another process holds the lock. When no lock can be taken at
    // all (no usable folder, a lock file that is not the user's), the
    // program runs unguarded rather than never: the result then holds
    // nothing (Held() is false).
    static std::optional<InstanceLock> Acquire(std::string_view programName);

    InstanceLock(InstanceLock&&) noexcept = default;
    InstanceLock& operator=(InstanceLock&&) noexcept = default;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    ~InstanceLock() = default;

    bool Held() const { return fd_.Valid(); }

    // Where the lock file of a program lies for this user in this environment.
    static std::string LockPath(std::string_view programName);

private:
    explicit InstanceLock(UniqueFd fd) : fd_(std::move(fd)) {}

    UniqueFd fd_;
};

}  // namespace posix
