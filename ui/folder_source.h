#pragma once

#include <string>
#include <vector>

namespace ui {

// What the drive, folder and file lists show, as the platform lists it.
class FolderSource {
public:
    virtual ~FolderSource() = default;

    // The drives: on Linux the mounted file systems the user can read, by
    // mount point, "/" first.
    virtual std::vector<std::string> Drives() = 0;
    // The drive that holds a path ("/" for most paths on Linux).
    virtual std::string DriveOf(const std::string& path) = 0;
    // Full paths of a folder's subfolders that are not hidden, in order.
    virtual std::vector<std::string> Subfolders(const std::string& folder) = 0;
    // Names of a folder's files that are not hidden, in order.
    virtual std::vector<std::string> FileNames(const std::string& folder) = 0;
    virtual bool FolderExists(const std::string& folder) = 0;
};

}  // namespace ui
