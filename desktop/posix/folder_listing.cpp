/*
 * Answers which files and subfolders a folder holds by filtering the visible entries with small
 * tests of their kind. Links are treated in two ways: the listings by pattern never follow them,
 * while Subfolders and FileNames do, to tell folders from the rest. Lists are sorted before they
 * are returned, since the folder gives its entries in no useful order.
 */
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include "desktop/posix/folder_entries.h"
#include "desktop/posix/path_parts.h"
#include "desktop/posix/posix_files.h"
#include "desktop/posix/unique_fd.h"
#include "ui/file_lists.h"

namespace posix {

namespace {

// The kind of an entry, following links when asked; 0 when it cannot be had.
mode_t EntryKind(int folderFd, const char* name, int flags) {
    struct stat info {};
    if (::fstatat(folderFd, name, &info, flags) != 0) {
        return 0;
    }
    return info.st_mode & S_IFMT;
}

bool IsFolderEntry(int folderFd, const char* name) {
    // Flags of 0 follow links, so a link to a folder counts as a folder; a dangling link yields 0
    // and does not.
    return EntryKind(folderFd, name, 0) == S_IFDIR;
}

// Links are never followed: a link to a file is no file of the folder.
bool IsRegularEntry(int folderFd, const dirent& entry) {
    // A link has the known type DT_LNK and is refused here without a status call.
    if (entry.d_type != DT_UNKNOWN) {
        return entry.d_type == DT_REG;
    }
    return EntryKind(folderFd, entry.d_name, AT_SYMLINK_NOFOLLOW) == S_IFREG;
}

bool IsMatchingFile(int folderFd, const dirent& entry, const std::string& pattern) {
    // The name is matched first because that needs no system call: with "*.tmp", "a.txt" is
    // dropped before its kind is asked.
    return ::fnmatch(pattern.c_str(), entry.d_name, 0) == 0 && IsRegularEntry(folderFd, entry);
}

}  // namespace

std::vector<std::string> MatchingFilesIn(int folderFd, const std::string& pattern) {
    std::vector<std::string> names;
    ForEachVisibleEntry(folderFd, [&](int listingFd, const dirent& entry) {
        if (IsMatchingFile(listingFd, entry, pattern)) {
            names.emplace_back(entry.d_name);
        }
    });
    SortByName(names);
    return names;
}

bool HasMatchingFileIn(int folderFd, const std::string& pattern) {
    return FindVisibleEntry(folderFd, [&](int listingFd, const dirent& entry) {
        return IsMatchingFile(listingFd, entry, pattern);
    });
}

std::vector<std::string> Files::MatchingFiles(const std::string& folder,
                                              const std::string& pattern) {
    // O_DIRECTORY makes the open fail on anything but a folder, though a link to a folder is still
    // followed.
    const UniqueFd open(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!open.Valid()) {
        return {};
    }
    return MatchingFilesIn(open.Get(), pattern);
}

std::vector<std::string> Files::Subfolders(const std::string& folder) {
    std::vector<std::string> paths;
    ForEachVisibleEntry(folder, [&](int folderFd, const char* name) {
        if (IsFolderEntry(folderFd, name)) {
            paths.push_back(ui::JoinPath(folder, name));
        }
    });
    SortByName(paths);
    return paths;
}

std::vector<std::string> Files::FileNames(const std::string& folder) {
    std::vector<std::string> names;
    ForEachVisibleEntry(folder, [&](int folderFd, const char* name) {
        // Whatever is not a folder is listed, including fifos, dangling links and entries whose
        // kind cannot be had.
        if (!IsFolderEntry(folderFd, name)) {
            names.emplace_back(name);
        }
    });
    SortByName(names);
    return names;
}

}  // namespace posix
