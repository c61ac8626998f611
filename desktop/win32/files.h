#pragma once

#include <cstdint>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/desktop.h"
#include "ui/file_system.h"

namespace desktop::win32 {

// The files and folders of the desktop on Windows, through the wide calls;
// paths are UTF-8 with backslashes. It keeps no state of its own: any object
// of it will do, and the operations beyond the programs' file system are
// static.
class Files final : public ui::FileSystem {
public:
    // GetTempPathW's folder, ending in a backslash; none when it gives none.
    std::optional<std::string> TempFolder() override;
    // True for an ordinary file: folders, hidden and system files and paths
    // with wildcards do not count.
    bool FileExists(const std::string& path) override;
    bool FolderExists(const std::string& folder) override;
    // The folder held open for the clean-up (see HeldFolder).
    std::unique_ptr<ui::CleanableFolder> OpenCleanableFolder(const std::string& folder) override;
    std::string CurrentFolder() override;
    bool SetCurrentFolder(const std::string& folder) override;
    // The folder of the running program's file: without a trailing
    // backslash, except for a drive's root folder ("C:\").
    std::string ProgramFolder() override;

    // The drives' root folders ("C:\", ...), from GetLogicalDriveStringsW.
    std::vector<std::string> Drives() override;
    // The root folder of the drive that holds a path ("C:\" for "c:\x",
    // "\\server\share\" for a share); empty when it names none.
    std::string DriveOf(const std::string& path) override;
    // Full paths of the subfolders that are not hidden, by name.
    std::vector<std::string> Subfolders(const std::string& folder) override;
    // Names of the files that are not hidden (system files too), by name.
    std::vector<std::string> FileNames(const std::string& folder) override;

    // Names of the ordinary files of a folder (not hidden, not system, not
    // folders) whose whole name matches a pattern such as "*.tmp"; by name.
    static std::vector<std::string> MatchingFiles(const std::string& folder,
                                                  const std::string& pattern);
    // Deletes a file; the platform refuses files that are read-only, in use
    // or not the user's. Folders are never deleted.
    static bool RemoveFile(const std::string& path);
    // The whole file. Folders read as not found; devices, pipes and consoles
    // are never read.
    static ui::FileRead ReadFile(const std::string& path);
    // True when a file (not a folder) larger than `bytes` is at the path.
    static bool IsLargeFile(const std::string& path, std::uint64_t bytes);
};

// The folder part of a program file's full path, as ProgramFolder gives it.
std::string FolderOfFile(const std::string& path);

}  // namespace desktop::win32
