#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/desktop.h"

namespace tray {

// A file list of one folder filtered by a name pattern such as "*.tmp": the
// names of the folder's regular files that are not hidden and match it, as
// the desktop lists them. The folder is held open for cleaning, so its
// listed files can be deleted inside the very folder that was listed.
class PatternFileList {
public:
    PatternFileList(std::string name, std::string pattern, ui::Desktop& desktop);

    const std::string& Name() const { return name_; }
    const std::string& Pattern() const { return pattern_; }
    const std::string& Path() const { return path_; }

    // Opens and lists the folder; false (and the list stays as it was) when
    // the desktop does not open it for cleaning.
    bool SetPath(const std::string& folder);
    // Lists a folder that is open already.
    void SetFolder(std::unique_ptr<ui::CleanableFolder> folder);

    int ListCount() const { return static_cast<int>(names_.size()); }
    // The name at a position; the empty text for a position that holds none.
    const std::string& List(int position) const;
    // Deletes every listed file from the listed folder, in one request to the
    // desktop, from the last listed to the first; a file that cannot be
    // deleted is skipped. The number of files deleted.
    int RemoveAllListed();
    // Lets the open folder go; the names stay listed, and RemoveAllListed
    // deletes nothing more.
    void ReleaseFolder() { folder_.reset(); }

private:
    std::string name_;
    std::string pattern_;
    ui::Desktop& desktop_;
    std::string path_;
    std::unique_ptr<ui::CleanableFolder> folder_;
    std::vector<std::string> names_;
};

}  // namespace tray
