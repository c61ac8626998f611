#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/desktop.h"
#include "ui/file_system.h"

namespace posix {

// The files and folders of the desktop on a POSIX system. It keeps no state
// of its own: any object of it will do, and the operations beyond the
// programs' file system are static.
class Files final : public ui::FileSystem {
public:
    // $TMPDIR, or "/tmp" when it is unset or empty; always ending in "/".
    // None when that is not an existing folder named by an absolute path.
    std::optional<std::string> TempFolder() override;
    // True for a regular file (reached through links too) whose name is not
    // hidden; folders, devices and an empty path are not files.
    bool FileExists(const std::string& path) override;
    // The folder held open for the clean-up (see HeldFolder).
    std::unique_ptr<ui::CleanableFolder> OpenCleanableFolder(const std::string& folder) override;
    std::string CurrentFolder() override;
    bool SetCurrentFolder(const std::string& folder) override;
    // The folder of the running program's file; "/" for the root.
    std::string ProgramFolder() override;

    // Mount points of the readable file systems, "/" first, then by name.
    std::vector<std::string> Drives() override;
    // The deepest of Drives() that holds the path.
    std::string DriveOf(const std::string& path) override;
    // Full paths of the subfolders that are not hidden, by name.
    std::vector<std::string> Subfolders(const std::string& folder) override;
    // Names of the entries that are not folders and not hidden, by name.
    std::vector<std::string> FileNames(const std::string& folder) override;
    bool FolderExists(const std::string& folder) override;

    // Names of the regular files directly in a folder (links never
    // followed), not hidden, matching a pattern such as "*.tmp"; by name.
    static std::vector<std::string> MatchingFiles(const std::string& folder,
                                                  const std::string& pattern);
    // Deletes a regular file of the user's that is writable for its owner
    // and open in no process of any user; false, touching nothing, otherwise.
    static bool RemoveFile(const std::string& path);
    // The whole file. FIFOs, devices and sockets are never read.
    static ui::FileRead ReadFile(const std::string& path);
    // True when a regular file larger than `bytes` is at the path.
    static bool IsLargeFile(const std::string& path, std::uint64_t bytes);
};

}  // namespace posix
