/*
 * Lists a folder's matching files and later deletes them through the same open folder. Listing
 * replaces names, path and folder together; the names are a snapshot that deleting files or
 * releasing the folder leaves unchanged.
 */
#include "tray/pattern_file_list.h"

#include <algorithm>

namespace tray {

PatternFileList::PatternFileList(std::string name, std::string pattern, ui::Desktop& desktop)
    : name_(std::move(name)), pattern_(std::move(pattern)), desktop_(desktop) {}

bool PatternFileList::SetPath(const std::string& folder) {
    std::unique_ptr<ui::CleanableFolder> opened = desktop_.Files().OpenCleanableFolder(folder);
    if (!opened) {
        return false;
    }
    SetFolder(std::move(opened));
    return true;
}

void PatternFileList::SetFolder(std::unique_ptr<ui::CleanableFolder> folder) {
    // The folder must not be null, and it is read before the move empties the pointer.
    names_ = folder->MatchingFiles(pattern_);
    path_ = folder->Path();
    folder_ = std::move(folder);
}

const std::string& PatternFileList::List(int position) const {
    // Static, because the caller gets a reference that must outlive the call.
    static const std::string kNone;
    if (position < 0 || position >= ListCount()) {
        return kNone;
    }
    return names_[static_cast<std::size_t>(position)];
}

int PatternFileList::RemoveAllListed() {
    if (!folder_) {
        return 0;
    }
    const std::vector<bool> removed =
        folder_->RemoveFiles(std::vector<std::string>(names_.rbegin(), names_.rend()));
    return static_cast<int>(std::count(removed.begin(), removed.end(), true));
}

}  // namespace tray
