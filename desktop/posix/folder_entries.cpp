/*
 * Walks the entries of a folder in one shared loop, which skips hidden names and hands each other
 * entry to a visitor along with the descriptor of the listing. Visiting all entries is the same
 * search with a visitor that never asks to stop. The folder comes as a path or as an open
 * descriptor, and FolderPtr closes the listing when the walk ends.
 */
#include "desktop/posix/folder_entries.h"

#include <fcntl.h>

#include <algorithm>

#include "desktop/posix/path_parts.h"
#include "ui/name_order.h"

namespace posix {

FolderPtr OpenFolder(const std::string& path) {
    return FolderPtr(::opendir(path.c_str()));
}

namespace {

// Visits the entries until one visit returns true; whether one did.
template <typename Visit>
bool FindAmongVisibleEntries(const FolderPtr& dir, const Visit& visit) {
    if (!dir) {
        return false;
    }
    const int folderFd = ::dirfd(dir.get());
    // The next readdir may overwrite this entry, so a visitor must copy a name it wants to keep.
    while (const dirent* entry = ::readdir(dir.get())) {
        if (!IsHidden(entry->d_name) && visit(folderFd, *entry)) {
            return true;
        }
    }
    return false;
}

template <typename Visit>
void VisitVisibleEntries(const FolderPtr& dir, const Visit& visit) {
    FindAmongVisibleEntries(dir, [&](int folderFd, const dirent& entry) {
        visit(folderFd, entry);
        return false;
    });
}

// A listing of an open folder with a descriptor of its own.
FolderPtr ListingOf(int folderFd) {
    // Opening "." anew gives the listing its own read position; a dup would share it, and a second
    // listing would start where the first one ended.
    const int listing = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) {
        return nullptr;
    }
    FolderPtr dir(::fdopendir(listing));
    // fdopendir takes over the descriptor only when it succeeds, so after a failure it must be
    // closed here.
    if (!dir) {
        ::close(listing);
    }
    return dir;
}

}  // namespace

void ForEachVisibleEntry(const std::string& folder,
                         const std::function<void(int folderFd, const char* name)>& visit) {
    VisitVisibleEntries(OpenFolder(folder),
                        [&](int folderFd, const dirent& entry) { visit(folderFd, entry.d_name); });
}

void ForEachVisibleEntry(int folderFd,
                         const std::function<void(int folderFd, const dirent& entry)>& visit) {
    VisitVisibleEntries(ListingOf(folderFd), visit);
}

bool FindVisibleEntry(int folderFd,
                      const std::function<bool(int folderFd, const dirent& entry)>& visit) {
    return FindAmongVisibleEntries(ListingOf(folderFd), visit);
}

void SortByName(std::vector<std::string>& names) {
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return ui::NameLess(a, b); });
}

}  // namespace posix
