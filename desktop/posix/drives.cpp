#include <sys/stat.h>
#include <unistd.h>

#include <set>

#include "desktop/posix/folder_entries.h"
#include "desktop/posix/mount_table.h"
#include "desktop/posix/path_parts.h"
#include "desktop/posix/posix_files.h"
#include "ui/file_lists.h"

namespace posix {

namespace {

// A bind-mounted single file is no drive; nor is a folder the user cannot
// list and enter.
bool OpenableFolder(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
           ::access(path.c_str(), R_OK | X_OK) == 0;
}

bool IsDrive(const MountEntry& mount) {
    return !mount.mountPoint.empty() && mount.mountPoint.front() == '/' &&
           !IsPseudoFileSystem(mount.type) && !InKernelInterfaceFolder(mount.mountPoint) &&
           OpenableFolder(mount.mountPoint);
}

}  // namespace

std::vector<std::string> Files::Drives() {
    const ui::FileRead table = ReadFile("/proc/self/mounts");
    // A file system mounted twice on one place is one drive.
    std::set<std::string> others;
    for (const MountEntry& mount : ParseMountTable(table ? std::string_view(*table) : "")) {
        if (mount.mountPoint != "/" && IsDrive(mount)) {
            others.insert(mount.mountPoint);
        }
    }
    std::vector<std::string> sorted(others.begin(), others.end());
    SortByName(sorted);
    // The root comes first, and is there even where the table cannot be read.
    std::vector<std::string> drives{"/"};
    drives.insert(drives.end(), sorted.begin(), sorted.end());
    return drives;
}

std::string Files::DriveOf(const std::string& path) {
    const bool absolute = !path.empty() && path.front() == '/';
    return DeepestMountHolding(Drives(), absolute ? path : ui::JoinPath(CurrentFolder(), path));
}

}  // namespace posix
