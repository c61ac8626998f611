#pragma once

#include <cstdint>

#include <optional>
#include <string>
#include <vector>

#include "ui/desktop.h"

namespace desktop::win32 {

// The file and folder operations of the desktop on Windows, through the
// wide calls; paths are UTF-8 with backslashes. They keep no state.
class Files {
public:
    // GetTempPathW's folder, ending in a backslash; none when it gives none.
    static std::optional<std::string> TempFolder();
    // True for an ordinary file: folders, hidden and system files and paths
    // with wildcards do not count.
    static bool FileExists(const std::string& path);
    static bool FolderExists(const std::string& folder);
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
    static std::string CurrentFolder();
    static bool SetCurrentFolder(const std::string& folder);
    // The folder of the running program's file: without a trailing
    // backslash, except for a drive's root folder ("C:\").
    static std::string ProgramFolder();

    // The drives' root folders ("C:\", ...), from GetLogicalDriveStringsW.
    static std::vector<std::string> Drives();
    // The root folder of the drive that holds a path ("C:\" for "c:\x",
    // "\\server\share\" for a share); empty when it names none.
    static std::string DriveOf(const std::string& path);
    // Full paths of the subfolders that are not hidden, by name.
    static std::vector<std::string> Subfolders(const std::string& folder);
    // Names of the files that are not hidden (system files too), by name.
    static std::vector<std::string> FileNames(const std::string& folder);
};

// The folder part of a program file's full path, as ProgramFolder gives it.
std::string FolderOfFile(const std::string& path);

}  // namespace desktop::win32
