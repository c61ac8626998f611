#pragma once

#include <string>
#include <vector>

#include "ui/desktop.h"

namespace tray {

// A file list of one folder filtered by a name pattern such as "*.tmp": the
// names of the folder's regular files that are not hidden and match it, as
// the desktop lists them.
class PatternFileList {
public:
    PatternFileList(std::string name, std::string pattern, ui::Desktop& desktop);

    const std::string& Name() const { return name_; }
    const std::string& Pattern() const { return pattern_; }
    const std::string& Path() const { return path_; }

    // Lists the folder; false (and the list stays as it was) when the folder
    // does not exist.
    bool SetPath(std::string folder);

    int ListCount() const { return static_cast<int>(names_.size()); }
    // The name at a position; the empty text for a position that holds none.
    const std::string& List(int position) const;

private:
    std::string name_;
    std::string pattern_;
    ui::Desktop& desktop_;
    std::string path_;
    std::vector<std::string> names_;
};

}  // namespace tray
