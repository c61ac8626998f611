#include "desktop/posix/file_removal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "desktop/posix/path_parts.h"
#include "desktop/posix/posix_files.h"
#include "desktop/posix/unique_fd.h"
#include "desktop/posix/write_lease.h"

namespace posix {

namespace {

// A file without write permission for its owner carries the read-only mark;
// the mode bits decide, so that root refuses it as well.
bool Deletable(const struct stat& file) {
    return S_ISREG(file.st_mode) && file.st_uid == ::geteuid() && (file.st_mode & S_IWUSR) != 0;
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool IsPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

std::optional<struct stat> EntryStatus(int folderFd, const std::string& name) {
    struct stat info {};
    if (::fstatat(folderFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        return std::nullopt;
    }
    return info;
}

// Opened only to ask for the lease: read-only, so that nothing counts it as
// a write, and without touching the access time; write-only for a file its
// owner may write but not read. O_NONBLOCK: a file under another's lease is
// open elsewhere, and waiting for that lease would only delay the refusal;
// nor does a fifo wait for a writer. O_NOFOLLOW: a link is never opened.
// O_NOATIME lets only the file's owner open it (or root), so another user's
// file is refused before it is opened at all.
UniqueFd OpenForLease(int folderFd, const std::string& name) {
    constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_NOATIME | O_CLOEXEC;
    UniqueFd file(::openat(folderFd, name.c_str(), O_RDONLY | kFlags));
    if (!file.Valid() && errno == EACCES) {
        file = UniqueFd(::openat(folderFd, name.c_str(), O_WRONLY | kFlags));
    }
    return file;
}

std::optional<struct stat> OpenedStatus(const UniqueFd& file) {
    struct stat info {};
    if (!file.Valid() || ::fstat(file.Get(), &info) != 0) {
        return std::nullopt;
    }
    return info;
}

}  // namespace

// The tests are made on the opened file itself, so they hold for the file
// whose lease is taken. The lease is held while the name is removed, so no
// other process can open the file between the test and the removal, and the
// name must still be that file's; closing the descriptor ends the lease.
bool RemoveClosedFile(int folderFd, const std::string& name) {
    if (!IsPlainName(name)) {
        return false;
    }
    const UniqueFd file = OpenForLease(folderFd, name);
    const std::optional<struct stat> opened = OpenedStatus(file);
    if (!opened || !Deletable(*opened) || !TakeWriteLease(file.Get())) {
        return false;
    }
    const std::optional<struct stat> now = EntryStatus(folderFd, name);
    if (!now || !SameFile(*opened, *now)) {
        return false;
    }
    return ::unlinkat(folderFd, name.c_str(), 0) == 0;
}

// Everything happens relative to the opened folder, so only an entry of that
// folder is ever removed, even when a folder of the path is swapped meanwhile.
bool Files::RemoveFile(const std::string& path) {
    const std::optional<PathParts> parts = SplitLastName(path);
    if (!parts) {
        return false;
    }
    const UniqueFd folder(::open(parts->folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return folder.Valid() && RemoveClosedFile(folder.Get(), parts->name);
}

}  // namespace posix
