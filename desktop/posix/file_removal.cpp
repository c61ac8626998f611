#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "desktop/posix/open_files.h"
#include "desktop/posix/path_parts.h"
#include "desktop/posix/posix_files.h"
#include "desktop/posix/unique_fd.h"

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

std::optional<struct stat> EntryStatus(int folderFd, const std::string& name) {
    struct stat info {};
    if (::fstatat(folderFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        return std::nullopt;
    }
    return info;
}

}  // namespace

// Everything happens relative to the opened folder, so only an entry of that
// folder is ever removed, even when a folder of the path is swapped meanwhile;
// a link is only ever removed itself, never followed.
bool Files::RemoveFile(const std::string& path) {
    const std::optional<PathParts> parts = SplitLastName(path);
    if (!parts) {
        return false;
    }
    const UniqueFd folder(::open(parts->folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.Valid()) {
        return false;
    }
    const std::optional<struct stat> before = EntryStatus(folder.Get(), parts->name);
    if (!before || !Deletable(*before) || OpenInAnyProcess(before->st_dev, before->st_ino)) {
        return false;
    }
    const std::optional<struct stat> now = EntryStatus(folder.Get(), parts->name);
    if (!now || !SameFile(*before, *now) || !Deletable(*now)) {
        return false;
    }
    return ::unlinkat(folder.Get(), parts->name.c_str(), 0) == 0;
}

}  // namespace posix
