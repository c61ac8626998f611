#include "desktop/posix/instance_lock.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <vector>

#include "desktop/posix/steady_path.h"

namespace posix {

namespace {

// The folders below the home folder that hold the lock file.
constexpr std::array<const char*, 3> kLockFolders = {".local", "state", "clipmaven"};

bool ValidProgramName(std::string_view name) {
    // The name becomes part of a file name, where a slash would lead to another folder and a zero
    // byte would cut it short. The length 2 is needed because the literal would otherwise end at
    // its zero byte.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
        return home;
    }
    // sysconf may give -1 for no fixed limit, and the buffer then starts at 16384 bytes. Each
    // ERANGE doubles it, so next to 32768; an unknown user leaves found null and the result empty.
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    while (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE) {
        buffer.resize(buffer.size() * 2);
    }
    return found != nullptr && found->pw_dir != nullptr && found->pw_dir[0] == '/' ? found->pw_dir
                                                                                   : "";
}

// Letters, digits, '-' and '.' of the host name; "host" when there are none.
std::string HostName() {
    std::array<char, 256> name{};
    std::string host;
    // The last byte is left out and stays zero, so the loop below finds an end even if a long name
    // is cut off without one.
    if (::gethostname(name.data(), name.size() - 1) == 0) {
        for (const char* c = name.data(); *c != '\0'; ++c) {
            const bool plain = (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') ||
                               (*c >= '0' && *c <= '9') || *c == '-' || *c == '.';
            // Each other byte is replaced, so "pc 1" becomes "pc_1".
            host += plain ? *c : '_';
        }
    }
    return host.empty() || host == "." || host == ".." ? "host" : host;
}

std::string LockFileName(std::string_view programName) {
    return std::string(programName) + "-" + HostName() + ".lock";
}

// The user's, and no one else may add, remove or rename its entries.
bool OnlyTheUsers(const UniqueFd& folder) {
    struct stat info {};
    // Mode 0755 passes; 0775 fails by its write bit for the group.
    return folder.Valid() && ::fstat(folder.Get(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid() && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

std::optional<std::string> LinkTarget(int folder, const char* name) {
    std::string target(4096, '\0');
    const ssize_t length = ::readlinkat(folder, name, target.data(), target.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) {
        return std::nullopt;
    }
    target.resize(static_cast<std::size_t>(length));
    return target;
}

// A link of the user's own (as dotfile managers make `~/.local` or
// `~/.local/state`) is followed when no other user can change the way to
// its target: the same rule as for the temporary folder.
UniqueFd OpenLinkedFolder(const UniqueFd& parent, std::string& path, const char* name) {
    struct stat link {};
    if (::fstatat(parent.Get(), name, &link, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(link.st_mode) ||
        link.st_uid != ::geteuid()) {
        return UniqueFd();
    }
    const std::optional<std::string> target = LinkTarget(parent.Get(), name);
    if (!target) {
        return UniqueFd();
    }
    path = target->starts_with('/') ? *target : path + "/" + *target;
    return OpenFolderOnSteadyPath(path);
}

// The folder `name` below `parent`, whose path is `path`; `path` becomes the
// folder's own.
UniqueFd OpenFolderBelow(const UniqueFd& parent, std::string& path, const char* name) {
    if (::mkdirat(parent.Get(), name, S_IRWXU) != 0 && errno != EEXIST) {
        return UniqueFd();
    }
    UniqueFd folder(::openat(parent.Get(), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (folder.Valid()) {
        path += "/";
        path += name;
    } else {
        folder = OpenLinkedFolder(parent, path, name);
    }
    return OnlyTheUsers(folder) ? std::move(folder) : UniqueFd();
}

UniqueFd OpenLockFolder() {
    std::string path = HomeFolder();
    if (path.empty()) {
        return UniqueFd();
    }
    UniqueFd folder(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    for (const char* name : kLockFolders) {
        if (!OnlyTheUsers(folder)) {
            return UniqueFd();
        }
        folder = OpenFolderBelow(folder, path, name);
    }
    return folder;
}

// Links are never followed and only a regular file of the user's counts.
UniqueFd OpenLockFile(const UniqueFd& folder, const std::string& name) {
    // Without O_EXCL, a lock file left by an earlier run is simply opened again.
    UniqueFd file(::openat(folder.Get(), name.c_str(),
                           O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
                           S_IRUSR | S_IWUSR));
    struct stat info {};
    if (!file.Valid() || ::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode) ||
        info.st_uid != ::geteuid()) {
        return UniqueFd();
    }
    return file;
}

}  // namespace

UniqueFd OpenStateFolder() {
    return OpenLockFolder();
}

std::string StateFileName(std::string_view stem) {
    return std::string(stem) + "-" + HostName();
}

std::string InstanceLock::LockPath(std::string_view programName) {
    std::string path = HomeFolder();
    if (path.empty()) {
        return path;
    }
    for (const char* name : kLockFolders) {
        // A home folder of "/" already ends in a slash, so the path starts "/.local" and not
        // "//.local".
        if (path.back() != '/') {
            path += '/';
        }
        path += name;
    }
    return path + "/" + LockFileName(programName);
}

std::optional<InstanceLock> InstanceLock::Acquire(std::string_view programName) {
    if (!ValidProgramName(programName)) {
        return InstanceLock(UniqueFd());
    }
    const UniqueFd folder = OpenLockFolder();
    UniqueFd file = folder.Valid() ? OpenLockFile(folder, LockFileName(programName)) : UniqueFd();
    if (!file.Valid()) {
        return InstanceLock(UniqueFd());
    }
    int locked = 0;
    do {
        locked = ::flock(file.Get(), LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        // Only this error means that the lock is taken. flock belongs to the opened file, so a
        // second Acquire in the same process ends here too while the first result is kept.
        if (errno == EWOULDBLOCK) {
            return std::nullopt;
        }
        return InstanceLock(UniqueFd());
    }
    return InstanceLock(std::move(file));
}

}  // namespace posix
