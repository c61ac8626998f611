/*
 * Shows the form kit's list models in native list boxes and a combo box, and carries the user's
 * choices back to the models. Each SyncContent of a list box builds its texts from the model, then
 * calls ShowRows and after it ShowSelection, which checks the row against the rows just shown. The
 * other way, Command receives the child window's notifications and acts on a selection change only
 * while input is taken. Setting a selection by message sends no change notification, so a sync
 * does not echo back as a user's action.
 */
#include "desktop/win32/list_views.h"

#include "ui/list_reports.h"

#include <algorithm>

#include "desktop/win32/wide_text.h"

namespace desktop::win32 {

namespace {

// LBS_NOTIFY is what makes the list box send the notifications that Command handles. Without a
// sorting style the rows keep the order they are added in, so a row number is also the model's
// index.
constexpr DWORD kListStyle =
    WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_HASSTRINGS;
// Room for the drop-down part of the drive list below its field.
constexpr int kDropDownPixels = 160;
constexpr int kIndentBlanks = 2;

// Text and back colours that the program gave a list; none for the
// platform's own.
std::optional<HBRUSH> ListColors(const ui::Control& model, HDC dc,
                                 const std::function<HBRUSH(const ui::Color&)>& brushOf) {
    // One colour is enough to leave the platform's own. The missing one is then filled in: the
    // system's window text colour for the text, white for the back.
    if (!model.ForeColor() && !model.BackColor()) {
        return std::nullopt;
    }
    ::SetTextColor(
        dc, model.ForeColor() ? ColorRef(*model.ForeColor()) : ::GetSysColor(COLOR_WINDOWTEXT));
    const ui::Color back = model.BackColor().value_or(ui::Color{255, 255, 255});
    ::SetBkColor(dc, ColorRef(back));
    return brushOf(back);
}

}  // namespace

std::wstring FolderEntryText(const std::string& path, int level) {
    const auto last = path.find_last_of(ui::kPathSeparator);
    const std::string name =
        last == std::string::npos || last + 1 == path.size() ? path : path.substr(last + 1);
    return std::wstring(static_cast<std::size_t>(std::max(0, level) * kIndentBlanks), L' ') +
           Widen(name);
}

// The base class is initialised first, so Handle() already gives the new list box when ListInput
// hooks it.
ListView::ListView(ui::Control& model, ControlHost& host, int id, ListInput::Reports reports)
    : ControlView(model, host, CreateChild(host, L"LISTBOX", kListStyle, WS_EX_CLIENTEDGE, id), id),
      input_(std::make_unique<ListInput>(Handle(), std::move(reports))) {}

void ListView::Command(int code) {
    if (code == LBN_SELCHANGE && TakesInput()) {
        input_->SelectionChanged();
    } else if (code == LBN_SETFOCUS) {
        Host().ControlFocused(*this);
    }
}

std::optional<HBRUSH> ListView::Colors(HDC dc) {
    return ListColors(Model(), dc, [this](const ui::Color& color) { return BrushOf(color); });
}

void ListView::ShowRows(std::vector<std::wstring> rows) {
    // Unchanged rows are left alone, which spares a refill and keeps the selection and scroll
    // position untouched.
    if (rows == shown_) {
        return;
    }
    HWND list = Handle();
    // Read before the reset, which loses both the scroll position and the selection. The position
    // is put back below only if that row still exists: a top row of 40 is dropped when 30 rows
    // remain. The selection is left to ShowSelection.
    const LRESULT top = ::SendMessageW(list, LB_GETTOPINDEX, 0, 0);
    ::SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    ::SendMessageW(list, LB_RESETCONTENT, 0, 0);
    for (const std::wstring& row : rows) {
        ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
    }
    if (top > 0 && top < static_cast<LRESULT>(rows.size())) {
        ::SendMessageW(list, LB_SETTOPINDEX, static_cast<WPARAM>(top), 0);
    }
    ::SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(list, nullptr, TRUE);
    shown_ = std::move(rows);
}

void ListView::ShowSelection(int row) {
    const int count = static_cast<int>(shown_.size());
    // With three rows, row 3 is out of range and becomes -1, which clears the selection.
    const int wanted = row >= 0 && row < count ? row : -1;
    // Setting a selection also scrolls it into view, so an unchanged one is not set again and the
    // user's scrolling is kept.
    if (static_cast<int>(::SendMessageW(Handle(), LB_GETCURSEL, 0, 0)) != wanted) {
        ::SendMessageW(Handle(), LB_SETCURSEL, static_cast<WPARAM>(wanted), 0);
    }
}

ListBoxView::ListBoxView(ui::ListBox& model, ControlHost& host, int id)
    : ListView(model, host, id, ui::ReportsTo(model, [this] { return TakesInput(); })),
      listBox_(model) {}

void ListBoxView::SyncContent() {
    std::vector<std::wstring> rows;
    rows.reserve(static_cast<std::size_t>(listBox_.ListCount()));
    int selected = -1;
    for (int row = 0; row < listBox_.ListCount(); ++row) {
        rows.push_back(Widen(listBox_.List(row)));
        // The list box shows a single selection, so the first selected row wins: with rows 2 and 5
        // selected, row 2 is shown.
        if (selected < 0 && listBox_.Selected(row)) {
            selected = row;
        }
    }
    ShowRows(std::move(rows));
    ShowSelection(selected);
}

FolderListView::FolderListView(ui::FolderList& model, ControlHost& host, int id)
    : ListView(model, host, id, ui::ReportsTo(model, [this] { return TakesInput(); })),
      folderList_(model) {}

void FolderListView::SyncContent() {
    std::vector<std::wstring> rows;
    for (int row = 0; row < folderList_.ListCount(); ++row) {
        // The indent is part of the text, so a changed level alone makes ShowRows refill the list.
        rows.push_back(FolderEntryText(folderList_.List(row), folderList_.Level(row)));
    }
    ShowRows(std::move(rows));
    ShowSelection(folderList_.ListIndex());
}

FileListView::FileListView(ui::FileList& model, ControlHost& host, int id)
    : ListView(model, host, id, ui::ReportsTo(model, [this] { return TakesInput(); })),
      fileList_(model) {}

void FileListView::SyncContent() {
    std::vector<std::wstring> rows;
    rows.reserve(static_cast<std::size_t>(fileList_.ListCount()));
    for (int row = 0; row < fileList_.ListCount(); ++row) {
        rows.push_back(Widen(fileList_.List(row)));
    }
    ShowRows(std::move(rows));
    ShowSelection(fileList_.ListIndex());
}

DriveListView::DriveListView(ui::DriveList& model, ControlHost& host, int id)
    : ControlView(model, host,
                  CreateChild(host, L"COMBOBOX", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0, id),
                  id),
      driveList_(model) {}

void DriveListView::Command(int code) {
    if (code == CBN_SELCHANGE && TakesInput()) {
        const auto index = static_cast<int>(::SendMessageW(Handle(), CB_GETCURSEL, 0, 0));
        const std::vector<std::string>& drives = driveList_.Drives();
        // The combo box gives -1 when nothing is chosen, and the range check drops it.
        if (index >= 0 && index < static_cast<int>(drives.size())) {
            driveList_.SetDrive(drives[static_cast<std::size_t>(index)]);
        }
    } else if (code == CBN_SETFOCUS) {
        Host().ControlFocused(*this);
    }
}

void DriveListView::SyncContent() {
    HWND box = Handle();
    if (shown_ != driveList_.Drives()) {
        shown_ = driveList_.Drives();
        ::SendMessageW(box, CB_RESETCONTENT, 0, 0);
        for (const std::string& drive : shown_) {
            const std::wstring text = Widen(drive);
            ::SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        }
    }
    const auto chosen = std::find(shown_.begin(), shown_.end(), driveList_.Drive());
    // A drive that is not in the list gives -1, which leaves the field empty.
    const int wanted = chosen == shown_.end() ? -1 : static_cast<int>(chosen - shown_.begin());
    if (static_cast<int>(::SendMessageW(box, CB_GETCURSEL, 0, 0)) != wanted) {
        ::SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(wanted), 0);
    }
}

ui::PixelRect DriveListView::WindowPlace() const {
    ui::PixelRect place = PlaceInPixels();
    // A combo box's window height counts the opened list as well as the field: a place 21 pixels
    // high gives a window height of 181.
    place.height += kDropDownPixels;
    return place;
}

std::optional<HBRUSH> DriveListView::Colors(HDC dc) {
    return ListColors(Model(), dc, [this](const ui::Color& color) { return BrushOf(color); });
}

}  // namespace desktop::win32
