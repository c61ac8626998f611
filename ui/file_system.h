#pragma once

#include <memory>
#include <optional>
#include <string>

#include "ui/cleanable_folder.h"
#include "ui/folder_source.h"

namespace ui {

// The files and folders as the programs see them: what the drive, folder and
// file lists show, and the tests and folders the programs' logic asks for.
// Reading a file and watching a folder are the desktop's own
// (Desktop::ReadFile, Desktop::WatchFolder), since both run with the
// program's events.
class FileSystem : public FolderSource {
public:
    // The temporary folder, ending in the path separator; empty if none.
    virtual std::optional<std::string> TempFolder() = 0;
    // True when an ordinary file exists at the path: folders, hidden files
    // and system files do not count.
    virtual bool FileExists(const std::string& path) = 0;
    // Opens a folder for the clean-up; none when it is not a folder, is a
    // link, or is neither the user's own nor shared like /tmp (whose entries
    // only their owners may remove).
    virtual std::unique_ptr<CleanableFolder> OpenCleanableFolder(const std::string& folder) = 0;
    virtual std::string CurrentFolder() = 0;
    virtual bool SetCurrentFolder(const std::string& folder) = 0;
    // The folder of the running program's own file, without a trailing
    // separator except for a root folder.
    virtual std::string ProgramFolder() = 0;
};

}  // namespace ui
