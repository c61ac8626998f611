#pragma once

#include <memory>
#include <string>
#include <vector>

#include "desktop/win32/control_view.h"
#include "desktop/win32/list_input.h"
#include "ui/file_lists.h"
#include "ui/list_box.h"

namespace desktop::win32 {

// What the list views share: a list box child window that shows rows of
// text and reports the user's presses.
class ListView : public ControlView {
public:
    void Command(int code) override;
    std::optional<HBRUSH> Colors(HDC dc) override;

protected:
    ListView(ui::Control& model, ControlHost& host, int id, ListInput::Reports reports);
    // Shows these rows, keeping the scroll position when they change.
    void ShowRows(std::vector<std::wstring> rows);
    // Selects a row (-1: none).
    void ShowSelection(int row);

private:
    std::vector<std::wstring> shown_;
    std::unique_ptr<ListInput> input_;
};

// A list box: a left press makes an item current, a double click too and
// then reports it; a press of the right or middle button is reported as
// such and does not change the selection.
class ListBoxView final : public ListView {
public:
    ListBoxView(ui::ListBox& model, ControlHost& host, int id);

protected:
    void SyncContent() override;

private:
    ui::ListBox& listBox_;
};

// The open folder's chain and its subfolders, each indented by its level.
// A click moves the current entry, a double click opens the entry.
class FolderListView final : public ListView {
public:
    FolderListView(ui::FolderList& model, ControlHost& host, int id);

protected:
    void SyncContent() override;

private:
    ui::FolderList& folderList_;
};

class FileListView final : public ListView {
public:
    FileListView(ui::FileList& model, ControlHost& host, int id);

protected:
    void SyncContent() override;

private:
    ui::FileList& fileList_;
};

// A drop-down list of the drives.
class DriveListView final : public ControlView {
public:
    DriveListView(ui::DriveList& model, ControlHost& host, int id);

    void Command(int code) override;
    std::optional<HBRUSH> Colors(HDC dc) override;
    // The child window reaches below the field for the drop-down part.
    ui::PixelRect WindowPlace() const override;

protected:
    void SyncContent() override;

private:
    ui::DriveList& driveList_;
    std::vector<std::string> shown_;
};

// The text a folder list shows for a full path: its last name, or the path
// itself for a root; indented by its level.
std::wstring FolderEntryText(const std::string& path, int level);

}  // namespace desktop::win32
