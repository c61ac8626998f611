#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "desktop/posix/unique_fd.h"

namespace posix {

// The folder of the lock files, "~/.local/state/clipmaven", opened under the
// same rules; invalid when it cannot be. Other per-user state of the running
// programs lives there too, under StateFileName(stem): "<stem>-<host>".
UniqueFd OpenStateFolder();
std::string StateFileName(std::string_view stem);

// Marks the one running instance of a program for this user by an exclusive
// lock on a file in the user's home folder:
// "~/.local/state/clipmaven/<name>-<host>.lock". The home folder is $HOME,
// or the user database's when HOME is unset or not absolute; nothing else in
// the environment (XDG_RUNTIME_DIR among it) moves the file, so every start
// of the program finds the same lock. Each folder on the way below the home
// folder is created for the user alone (0700); the home folder and each of
// them must be the user's and writable by nobody else, and the lock file a
// regular file of the user's, not a link. A folder on the way may be a link
// of the user's own (dotfile managers link `~/.local` or `~/.local/state`)
// when no other user can change the way to its target. So no other user can
// plant anything there, and none can open the file to hold the lock. The
// host name keeps two machines that share the home folder apart. The lock
// ends with the process, also when it crashes or is killed, and is never
// passed on to a started program. The lock file stays; removing it would let
// two instances lock two different files.
class InstanceLock {
public:
    // None when another process holds the lock. When no lock can be taken at
    // all (no usable home folder, a folder or file on the way that is not
    // the user's alone) the result holds nothing (Held() is false), and the
    // program decides whether to run unguarded.
    static std::optional<InstanceLock> Acquire(std::string_view programName);

    InstanceLock(InstanceLock&&) noexcept = default;
    InstanceLock& operator=(InstanceLock&&) noexcept = default;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    ~InstanceLock() = default;

    bool Held() const { return fd_.Valid(); }

    // Where the lock file of a program lies for this user; empty when there
    // is no home folder.
    static std::string LockPath(std::string_view programName);

private:
    explicit InstanceLock(UniqueFd fd) : fd_(std::move(fd)) {}

    UniqueFd fd_;
};

}  // namespace posix
