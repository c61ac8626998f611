/*
 * Keeps the contents and current entry of the drive, folder and file lists, filled from a
 * FolderSource. DriveList reads its drives once, on construction, while the other two query the
 * source at each successful SetPath and so hold a reference that must outlive them. State is
 * updated before Changed tells the view, and events for the program come after that.
 */
#include "ui/file_lists.h"

namespace ui {

namespace {
// List returns a reference, so the text for a position out of range needs an object that outlives
// the call.
const std::string kNoText;
}

std::string JoinPath(std::string_view folder, std::string_view name) {
    std::string path(folder);
    // The empty test also guards back(), which is undefined on an empty string.
    if (!path.empty() && path.back() != kPathSeparator) {
        path += kPathSeparator;
    }
    path += name;
    return path;
}

std::vector<std::string> FolderChain(const std::string& path) {
    std::vector<std::string> chain;
    if (path.empty()) {
        return chain;
    }
    std::size_t rootEnd = path.find(kPathSeparator);
    if (rootEnd == std::string::npos) {
        chain.push_back(path);
        return chain;
    }
    // The root keeps its separator, while later entries are cut before theirs. "/usr/lib" gives
    // "/", "/usr" and "/usr/lib".
    chain.push_back(path.substr(0, rootEnd + 1));
    for (std::size_t at = path.find(kPathSeparator, rootEnd + 1); at != std::string::npos;
         at = path.find(kPathSeparator, at + 1)) {
        chain.push_back(path.substr(0, at));
    }
    // Adds the last part, which no separator ends. A path with a trailing separator was completed
    // by the loop, and a bare root by the line before it.
    if (path.size() > rootEnd + 1 && path.back() != kPathSeparator) {
        chain.push_back(path);
    }
    return chain;
}

DriveList::DriveList(std::string name, Geometry place, FolderSource& source)
    : Control(ControlKind::DriveList, std::move(name), place), drives_(source.Drives()) {
    if (!drives_.empty()) {
        drive_ = drives_.front();
    }
}

void DriveList::SetDrive(std::string drive) {
    if (drive == drive_) {
        return;
    }
    drive_ = std::move(drive);
    Changed();
    Change();
}

FolderList::FolderList(std::string name, Geometry place, FolderSource& source)
    : Control(ControlKind::FolderList, std::move(name), place), source_(source) {}

bool FolderList::SetPath(std::string path) {
    if (!source_.FolderExists(path)) {
        return false;
    }
    // Compared before the move below empties the parameter. Opening the same folder again still
    // refills the list but raises no Change.
    const bool changed = path != path_;
    path_ = std::move(path);
    Refill();
    Changed();
    if (changed) {
        Change();
    }
    return true;
}

void FolderList::Refill() {
    entries_ = FolderChain(path_);
    levels_.clear();
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        levels_.push_back(static_cast<int>(i));
    }
    // For "/usr/lib" the chain has three entries, so the open folder is at position 2 and its
    // subfolders get level 3. An empty path gives -1, meaning no open folder, and level 0.
    openPosition_ = static_cast<int>(entries_.size()) - 1;
    const int childLevel = openPosition_ + 1;
    for (std::string& child : source_.Subfolders(path_)) {
        entries_.push_back(std::move(child));
        levels_.push_back(childLevel);
    }
    listIndex_ = openPosition_;
}

const std::string& FolderList::List(int position) const {
    return position >= 0 && position < ListCount() ? entries_[position] : kNoText;
}

int FolderList::Level(int position) const {
    return position >= 0 && position < ListCount() ? levels_[position] : 0;
}

// A position out of range leaves the current entry alone, unlike FileList, which then clears it.
void FolderList::SetListIndex(int position) {
    if (position >= 0 && position < ListCount()) {
        listIndex_ = position;
        Changed();
    }
}

void FolderList::UserDoubleClicks(int position) {
    if (position >= 0 && position < ListCount()) {
        // SetPath takes its argument by value, so the entry is copied before Refill clears the
        // vector it came from.
        SetPath(entries_[position]);
    }
}

FileList::FileList(std::string name, Geometry place, FolderSource& source)
    : Control(ControlKind::FileList, std::move(name), place), source_(source) {}

bool FileList::SetPath(std::string path) {
    if (!source_.FolderExists(path)) {
        return false;
    }
    path_ = std::move(path);
    names_ = source_.FileNames(path_);
    // The old index would point into the previous names, so every successful call drops the
    // selection, even for the same folder.
    listIndex_ = -1;
    Changed();
    return true;
}

const std::string& FileList::List(int position) const {
    return position >= 0 && position < ListCount() ? names_[position] : kNoText;
}

void FileList::SetListIndex(int position) {
    listIndex_ = position >= 0 && position < ListCount() ? position : -1;
    Changed();
}

void FileList::SetSelected(int position, bool selected) {
    if (selected) {
        SetListIndex(position);
    } else if (position == listIndex_) {
        // Deselecting a row that is not current changes nothing and notifies nobody.
        SetListIndex(-1);
    }
}

void FileList::UserClicks(int position) {
    if (position >= 0 && position < ListCount()) {
        SetListIndex(position);
        Click();
    }
}

void FileList::UserDoubleClicks(int position) {
    if (position >= 0 && position < ListCount()) {
        SetListIndex(position);
        DblClick();
    }
}

}  // namespace ui
