#pragma once

#include <QMenu>
#include <QRect>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "ui/menu_type_ahead.h"

class QActionGroup;
class QWidgetAction;

namespace ui {
class Menu;
}

namespace desktop::qt {

// A popup menu that shows a form menu's visible items. When they fit on the
// screen it holds one action per item, as a plain menu. When they do not, it
// holds as many rows as fit, between two scroll arrows, and shows in them
// the items from the first one scrolled to: the wheel, the arrows and the
// keys scroll it. Either way it answers the keys of a list (Home, End, Page
// Up, Page Down) and typing: the letters typed select the first item whose
// name starts with them (ui::AnswerTyped).
class ScrollingMenu : public QMenu {
public:
    explicit ScrollingMenu(QWidget* parent);

    // Shows `menu`'s visible items from the first, `defaultItem` (an index)
    // in bold, fitted to the primary screen's available area.
    void Show(const ui::Menu& menu, std::optional<int> defaultItem);
    // Fits the menu to an area of the screen: one column inside it.
    void FitTo(QRect area);

    bool Scrolling() const { return scrolling_; }
    std::size_t ItemCount() const { return visible_.size(); }
    std::size_t FirstShown() const { return first_; }
    std::size_t RowsShown() const { return rows_.size(); }
    // The position of the selected item among all the menu's items.
    std::optional<std::size_t> SelectedPosition() const;

    // The keys of the open menu: typing and the keys of a list. True when
    // the key was used here; other keys are the menu's own.
    bool HandleKey(const QKeyEvent& event);
    void ScrollBy(std::ptrdiff_t rows);
    // Selects the item at a position, scrolled into view.
    void SelectPosition(std::size_t position);
    // Selects the default item, scrolled into view; false when there is none.
    bool SelectDefaultItem();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void actionEvent(QActionEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void SetRowCount(std::size_t rows);
    void SetArrowsShown(bool shown);
    void ShowRows();
    void ShowItem(QAction& row, std::size_t position);
    bool SelectableAt(std::size_t position) const;
    std::optional<std::size_t> NextSelectable(std::ptrdiff_t from, std::ptrdiff_t step,
                                              bool wrap) const;
    bool MoveSelection(std::ptrdiff_t step, bool wrap);
    bool HandleTyped(const std::string& text);
    bool UseAccessKey(char key);
    int WidestItemWidth();
    std::uint64_t CaptionsFingerprint() const;
    int FrameHeight() const;

    const ui::Menu* model_ = nullptr;
    std::vector<int> visible_;
    std::optional<int> defaultItem_;
    std::size_t first_ = 0;
    std::vector<QAction*> rows_;
    QWidgetAction* upArrow_ = nullptr;
    QWidgetAction* downArrow_ = nullptr;
    QActionGroup* radioGroup_ = nullptr;
    bool scrolling_ = false;
    ui::TypeAhead typing_;
    int wheelAngle_ = 0;
    // Row changes are laid out once per batch, not once per action.
    bool batching_ = false;
    bool changedInBatch_ = false;
    std::optional<std::uint64_t> widestOf_;
    int widest_ = 0;
};

}  // namespace desktop::qt
