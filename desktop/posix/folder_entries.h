#pragma once

#include <dirent.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace posix {

struct FolderCloser {
    void operator()(DIR* folder) const { ::closedir(folder); }
};
using FolderPtr = std::unique_ptr<DIR, FolderCloser>;

// The open folder, or null when it cannot be read.
FolderPtr OpenFolder(const std::string& path);

// Calls visit(folderFd, name) for each entry of a folder that is not hidden;
// folderFd is the open folder, for the *at calls. A folder that cannot be
// read has no entries.
void ForEachVisibleEntry(const std::string& folder,
                         const std::function<void(int folderFd, const char* name)>& visit);

// The same for a folder that is open already, with each whole entry (its
// d_type saves a status call where the file system fills it in); the
// listing has a descriptor of its own, so it can be repeated.
void ForEachVisibleEntry(int folderFd,
                         const std::function<void(int folderFd, const dirent& entry)>& visit);

// The same, until visit returns true; whether it did.
bool FindVisibleEntry(int folderFd,
                      const std::function<bool(int folderFd, const dirent& entry)>& visit);

// The names of the regular files of an open folder (links never followed),
// not hidden, matching a pattern such as "*.tmp"; by name.
std::vector<std::string> MatchingFilesIn(int folderFd, const std::string& pattern);
// Whether MatchingFilesIn would list any name; the listing ends at the first.
bool HasMatchingFileIn(int folderFd, const std::string& pattern);

// Sorts names or paths in the one name order of all lists.
void SortByName(std::vector<std::string>& names);

}  // namespace posix
