#include "tray/pattern_file_list.h"

namespace tray {

PatternFileList::PatternFileList(std::string name, std::string pattern, ui::Desktop& desktop)
    : name_(std::move(name)), pattern_(std::move(pattern)), desktop_(desktop) {}

bool PatternFileList::SetPath(std::string folder) {
    if (!desktop_.FolderExists(folder)) {
        return false;
    }
    names_ = desktop_.MatchingFiles(folder, pattern_);
    path_ = std::move(folder);
    return true;
}

const std::string& PatternFileList::List(int position) const {
    static const std::string kNone;
    if (position < 0 || position >= ListCount()) {
        return kNone;
    }
    return names_[static_cast<std::size_t>(position)];
}

}  // namespace tray
