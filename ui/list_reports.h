#pragma once

#include <functional>

#include "ui/file_lists.h"
#include "ui/list_box.h"

namespace ui {

// What the user does to a list, as a desktop layer reports it: a press of a
// button other than the left one, a left press on a row, a double click on a
// row, and the current row moved by keys or by dragging.
struct ListReports {
    std::function<void(MouseButton)> buttonPressed;
    std::function<void(int row)> rowPressed;
    std::function<void(int row)> rowDoubleClicked;
    std::function<void(int row)> rowMoved;
};

// Reports that pass each action on to a list's model while `takesInput`
// says that its window takes input (no modal window above it).
ListReports ReportsTo(ListBox& list, std::function<bool()> takesInput);
// A folder list: a press or move makes a row current without opening it; a
// double click opens it.
ListReports ReportsTo(FolderList& list, std::function<bool()> takesInput);
ListReports ReportsTo(FileList& list, std::function<bool()> takesInput);

}  // namespace ui
