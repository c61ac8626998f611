#pragma once

#include <functional>
#include <optional>

#include "desktop/win32/win32_api.h"
#include "ui/list_box.h"
#include "ui/list_reports.h"

namespace desktop::win32 {

// Watches a list box child window for the user's presses and reports them
// as the form kit's lists take them: a left press on an item reports the
// press and then the row (the platform selects it); a press of another
// button reports the button and leaves the selection as it is; a double
// click reports the row; the current row moved by keys reports the new row.
class ListInput {
public:
    using Reports = ui::ListReports;

    ListInput(HWND list, Reports reports);
    ListInput(const ListInput&) = delete;
    ListInput& operator=(const ListInput&) = delete;
    ~ListInput();

    // The list's LBN_SELCHANGE: a move of the selection that no press reported.
    void SelectionChanged();

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    std::optional<int> RowAt(LPARAM point) const;
    void ReportButton(ui::MouseButton button) const;

    HWND list_;
    WNDPROC original_;
    Reports reports_;
    // The row that the last left press reported, until the button goes up.
    std::optional<int> pressedRow_;
};

}  // namespace desktop::win32
