#include "desktop/posix/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace posix {

namespace {

bool UsableRuntimeFolder(const char* folder) {
    struct stat info {};
    return folder != nullptr && folder[0] == '/' && ::stat(folder, &info) == 0 &&
           S_ISDIR(info.st_mode) && info.st_uid == ::geteuid();
}

bool ValidProgramName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

// Links are never followed and only a regular file of the user's counts, so
// another user's file or link planted in /tmp is refused, not locked.
UniqueFd OpenLockFile(const std::string& path) {
    UniqueFd file(::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                         S_IRUSR | S_IWUSR));
    struct stat info {};
    if (!file.Valid() || ::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode) ||
        info.st_uid != ::geteuid()) {
        return UniqueFd();
    }
    return file;
}

}  // namespace

std::string InstanceLock::LockPath(std::string_view programName) {
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); UsableRuntimeFolder(runtime)) {
        std::string path(runtime);
        if (path.back() != '/') {
            path += '/';
        }
        return path.append(programName).append(".lock");
    }
    return std::string("/tmp/")
        .append(programName)
        .append("-")
        .append(std::to_string(::geteuid()))
        .append(".lock");
}

std::optional<InstanceLock> InstanceLock::Acquire(std::string_view programName) {
    if (!ValidProgramName(programName)) {
        return InstanceLock(UniqueFd());
    }
    UniqueFd file = OpenLockFile(LockPath(programName));
    if (!file.Valid()) {
        return InstanceLock(UniqueFd());
    }
    int locked = 0;
    do {
        locked = ::flock(file.Get(), LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        if (errno == EWOULDBLOCK) {
            return std::nullopt;
        }
        return InstanceLock(UniqueFd());
    }
    return InstanceLock(std::move(file));
}

}  // namespace posix
