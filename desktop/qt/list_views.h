#pragma once

#include <QComboBox>
#include <string>
#include <vector>

#include "desktop/qt/click_list.h"
#include "desktop/qt/control_view.h"
#include "ui/file_lists.h"
#include "ui/list_box.h"

namespace desktop::qt {

// A list box: a left click makes an item current, a double click too and
// then reports it; a press of the right or middle button is reported as such
// and does not change the selection.
class ListBoxView final : public ControlView {
public:
    ListBoxView(ui::ListBox& model, QWidget& parent, ControlHost& host);

protected:
    void SyncContent() override;
    ColorRoles Roles() const override;

private:
    ui::ListBox& listBox_;
    ClickList* widget_;
    std::vector<std::string> shown_;
};

class DriveListView final : public ControlView {
public:
    DriveListView(ui::DriveList& model, QWidget& parent, ControlHost& host);

protected:
    void SyncContent() override;
    ColorRoles Roles() const override;

private:
    ui::DriveList& driveList_;
    QComboBox* widget_;
    std::vector<std::string> shown_;
};

// The open folder's chain and its subfolders, each indented by its level.
// A click moves the current entry, a double click opens the entry.
class FolderListView final : public ControlView {
public:
    FolderListView(ui::FolderList& model, QWidget& parent, ControlHost& host);

protected:
    void SyncContent() override;
    ColorRoles Roles() const override;

private:
    ui::FolderList& folderList_;
    ClickList* widget_;
    std::vector<std::string> shownPaths_;
    std::vector<int> shownLevels_;
};

class FileListView final : public ControlView {
public:
    FileListView(ui::FileList& model, QWidget& parent, ControlHost& host);

protected:
    void SyncContent() override;
    ColorRoles Roles() const override;

private:
    ui::FileList& fileList_;
    ClickList* widget_;
    std::vector<std::string> shown_;
};

// The text a folder list shows for a full path: its last name, or the path
// itself for a root.
std::string FolderEntryName(const std::string& path);

}  // namespace desktop::qt
