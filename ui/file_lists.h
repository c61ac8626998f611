#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/control.h"
#include "ui/folder_source.h"

namespace ui {

// A list of the drives; its value is the chosen drive.
class DriveList final : public Control {
public:
    DriveList(std::string name, Geometry place, FolderSource& source);

    const std::vector<std::string>& Drives() const { return drives_; }
    const std::string& Drive() const { return drive_; }
    // Chooses a drive and raises Change when it differs.
    void SetDrive(std::string drive);

    Event<> Change;

private:
    std::vector<std::string> drives_;
    std::string drive_;
};

// The open folder, its parent folders from the root down, then its
// subfolders. Every entry's text is a full path.
class FolderList final : public Control {
public:
    FolderList(std::string name, Geometry place, FolderSource& source);

    const std::string& Path() const { return path_; }
    // Opens a folder; false when it does not exist. Raises Change whenever
    // the path changes.
    bool SetPath(std::string path);

    int ListCount() const { return static_cast<int>(entries_.size()); }
    const std::string& List(int position) const;
    // Depth of an entry below the root, for indenting (the open folder's
    // subfolders are one deeper than the open folder).
    int Level(int position) const;
    // The current entry: the open folder unless the user moved it.
    int ListIndex() const { return listIndex_; }
    void SetListIndex(int position);
    // The position of the open folder among the entries.
    int OpenPosition() const { return openPosition_; }

    // A double click opens the entry.
    void UserDoubleClicks(int position);

    Event<> Change;

private:
    void Refill();

    FolderSource& source_;
    std::string path_;
    std::vector<std::string> entries_;
    std::vector<int> levels_;
    int listIndex_ = -1;
    int openPosition_ = -1;
};

// The names of the files of one folder.
class FileList final : public Control {
public:
    FileList(std::string name, Geometry place, FolderSource& source);

    const std::string& Path() const { return path_; }
    bool SetPath(std::string path);

    int ListCount() const { return static_cast<int>(names_.size()); }
    const std::string& List(int position) const;
    int ListIndex() const { return listIndex_; }
    void SetListIndex(int position);
    bool Selected(int position) const { return position >= 0 && position == listIndex_; }
    void SetSelected(int position, bool selected);

    void UserClicks(int position);
    void UserDoubleClicks(int position);

    Event<> Click;
    Event<> DblClick;

private:
    FolderSource& source_;
    std::string path_;
    std::vector<std::string> names_;
    int listIndex_ = -1;
};

// Joins and splits paths at the platform's separator.
#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

// A folder and a name joined by one path separator; a folder that ends with
// the separator already (a root folder) gets no second one, and an empty
// folder gives the name alone.
std::string JoinPath(std::string_view folder, std::string_view name);

// The parent folders of a path from the root down, the path itself last.
std::vector<std::string> FolderChain(const std::string& path);

}  // namespace ui
