/*
 * Turns a view's row and button reports into calls on the list models, for three kinds of list.
 * Each callback passes through Gated, which drops the report when the window takes no input. The
 * callbacks hold the list by reference, so it must outlive them.
 */
#include "ui/list_reports.h"

#include <utility>

namespace ui {

namespace {

// The action, run only while the window takes input.
template <typename Action>
auto Gated(const std::function<bool()>& takesInput, Action action) {
    // Each callback keeps its own copy of takesInput and asks it at every report, so a later
    // change in the answer takes effect.
    return [takesInput, action = std::move(action)](auto... args) {
        if (takesInput()) {
            action(args...);
        }
    };
}

}  // namespace

ListReports ReportsTo(ListBox& list, std::function<bool()> takesInput) {
    return {
        .buttonPressed =
            Gated(takesInput, [&list](MouseButton button) { list.UserPressesButton(button); }),
        .rowPressed = Gated(takesInput, [&list](int row) { list.UserClicks(row); }),
        .rowDoubleClicked = Gated(takesInput, [&list](int row) { list.UserDoubleClicks(row); }),
        .rowMoved = Gated(takesInput, [&list](int row) { list.UserClicks(row); }),
    };
}

ListReports ReportsTo(FolderList& list, std::function<bool()> takesInput) {
    // Pressing or moving to a row only makes it current; opening the folder takes a double click.
    return {
        .buttonPressed = {},
        .rowPressed = Gated(takesInput, [&list](int row) { list.SetListIndex(row); }),
        .rowDoubleClicked = Gated(takesInput, [&list](int row) { list.UserDoubleClicks(row); }),
        .rowMoved = Gated(takesInput, [&list](int row) { list.SetListIndex(row); }),
    };
}

ListReports ReportsTo(FileList& list, std::function<bool()> takesInput) {
    // Moving to another row counts as a click, so FileList raises Click for it too.
    return {
        .buttonPressed = {},
        .rowPressed = Gated(takesInput, [&list](int row) { list.UserClicks(row); }),
        .rowDoubleClicked = Gated(takesInput, [&list](int row) { list.UserDoubleClicks(row); }),
        .rowMoved = Gated(takesInput, [&list](int row) { list.UserClicks(row); }),
    };
}

}  // namespace ui
