/*
 * Searches the descriptors of running processes for one file: the numeric folders of /proc are
 * walked, and what each fd folder links to is compared by device and inode until the first match.
 * Nothing is remembered between calls, so an answer describes only the moment of the walk.
 */
#include "desktop/posix/open_files.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cctype>
#include <string>

#include "desktop/posix/folder_entries.h"

namespace posix {

namespace {

// Tells process folders from the rest of /proc: "1234" passes, "self" and an empty name do not.
bool IsProcessId(const char* name) {
    for (const char* c = name; *c != '\0'; ++c) {
        if (std::isdigit(static_cast<unsigned char>(*c)) == 0) {
            return false;
        }
    }
    return *name != '\0';
}

// Each entry of /proc/<pid>/fd links to what the descriptor holds; stat
// follows the link to it, also when its name has since been removed.
bool DescriptorsHold(const std::string& descriptorFolder, dev_t device, ino_t inode) {
    const FolderPtr descriptors = OpenFolder(descriptorFolder);
    if (!descriptors) {
        return false;
    }
    const int folderFd = ::dirfd(descriptors.get());
    while (const dirent* entry = ::readdir(descriptors.get())) {
        struct stat target {};
        if (entry->d_name[0] != '.' && ::fstatat(folderFd, entry->d_name, &target, 0) == 0 &&
            target.st_dev == device && target.st_ino == inode) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool OpenInAnyProcess(dev_t device, ino_t inode) {
    const FolderPtr processes = OpenFolder("/proc");
    // An empty folder at /proc would open as well, so this process's own fd folder is tried to
    // show that process entries are really there.
    if (!processes || !OpenFolder("/proc/self/fd")) {
        return true;
    }
    while (const dirent* entry = ::readdir(processes.get())) {
        if (IsProcessId(entry->d_name) &&
            DescriptorsHold(std::string("/proc/") + entry->d_name + "/fd", device, inode)) {
            return true;
        }
    }
    return false;
}

}  // namespace posix
