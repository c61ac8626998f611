#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/desktop.h"

namespace posix {

// The file and folder operations of the desktop on a POSIX system. Every
// operation keeps no state of its own, so they are static and may be called
// through an object or through the class.
class Files {
public:
    // $TMPDIR, or "/tmp" when it is unset or empty; always ending in "/".
    // None when that is not an existing folder named by an absolute path.
    static std::optional<std::string> TempFolder();
    // True for a regular file (reached through links too) whose name is not
    // hidden; folders, devices and an empty path are not files.
    static bool FileExists(const std::string& path);
    // Names of the regular files directly in a folder (links never
    // followed), not hidden, matching a pattern such as "*.tmp"; by name.
    static std::vector<std::string> MatchingFiles(const std::string& folder,
                                                  const std::string& pattern);
    // Deletes a regular file of the user's that is writable for its owner
    // and open in no process of any user; false, touching nothing, otherwise.
    static bool RemoveFile(const std::string& path);
    // The folder held open for the clean-up (see HeldFolder).
    static std::unique_ptr<ui::CleanableFolder> OpenCleanableFolder(const std::string& folder);
    // The whole file. FIFOs, devices and sockets are never read.
    static ui::FileRead ReadFile(const std::string& path);
    // True when a regular file larger than `bytes` is at the path.
    static bool IsLargeFile(const std::string& path, std::uint64_t bytes);
    static std::string CurrentFolder();
    static bool SetCurrentFolder(const std::string& folder);
    // The folder of the running program's file; "/" for the root.
    static std::string ProgramFolder();

    // Mount points of the readable file systems, "/" first, then by name.
    static std::vector<std::string> Drives();
    // The deepest of Drives() that holds the path.
    static std::string DriveOf(const std::string& path);
    // Full paths of the subfolders that are not hidden, by name.
    static std::vector<std::string> Subfolders(const std::string& folder);
    // Names of the entries that are not folders and not hidden, by name.
    static std::vector<std::string> FileNames(const std::string& folder);
    static bool FolderExists(const std::string& folder);
};

}  // namespace posix
