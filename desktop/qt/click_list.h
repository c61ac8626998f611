#pragma once

#include <QListWidget>
#include <functional>
#include <optional>

#include "ui/list_box.h"
#include "ui/list_reports.h"

namespace desktop::qt {

// A single-selection list that reports the user's presses as the form kit's
// lists take them: a left press on an item selects it and reports the row;
// a press of another button reports the button and leaves the selection as
// it is; moving the current row by keys or by dragging reports the new row.
class ClickList final : public QListWidget {
public:
    // `beforeInput` runs before any input is handled, so that rows mean what
    // the model holds.
    ClickList(QWidget& parent, std::function<void()> beforeInput, ui::ListReports reports);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int RowAt(const QMouseEvent& event) const;
    void ReportMove(int before);

    std::function<void()> beforeInput_;
    ui::ListReports reports_;
};

std::optional<ui::MouseButton> FormButton(Qt::MouseButton button);

}  // namespace desktop::qt
