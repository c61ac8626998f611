/*
 * Presents a menu of any length through a limited set of QAction rows that are refilled as the
 * user scrolls. The rows show a run of visible_ starting at first_, and the code keeps first_ +
 * rows_.size() within visible_.size(). Show takes the menu and FitTo settles how many rows the
 * screen holds and whether arrows are needed; ShowRows then copies items into rows. Arrows, wheel
 * and keys move first_ through ScrollBy, mostly by way of SelectPosition. The menu is kept by
 * pointer, so it has to outlive its use here.
 */
#include "desktop/qt/scrolling_menu.h"

#include <QActionEvent>
#include <QActionGroup>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QStyle>
#include <QWheelEvent>
#include <QWidgetAction>
#include <algorithm>
#include <array>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "desktop/qt/menu_scroll_arrow.h"
#include "settings/utf8.h"
#include "ui/menu.h"

namespace desktop::qt {

namespace {

// Qt gives wheel angles in eighths of a degree, and the usual notch is 15 degrees, which makes
// 120.
constexpr int kWheelStep = 120;
// Summed advances ignore kerning and shaping, so the item with the largest estimate need not be
// the widest; this many are measured exactly.
constexpr std::size_t kWidestCandidates = 16;
constexpr std::ptrdiff_t kRowsPerWheelStep = 3;

QWidgetAction* NewArrow(QMenu& menu, MenuScrollArrow::Direction direction,
                        std::function<void()> scroll, std::function<bool()> canScroll) {
    // The menu is the action's parent and the action owns its default widget, so both go with the
    // menu. The action is not in the menu's list until SetArrowsShown puts it there.
    auto* action = new QWidgetAction(&menu);
    action->setDefaultWidget(
        new MenuScrollArrow(direction, std::move(scroll), std::move(canScroll)));
    return action;
}

// The advance of each character of a font, kept as it is first asked for.
class CharacterAdvances {
public:
    // The metrics are held by reference and must outlive this object. -1 marks a character not
    // measured yet, since 0 is a possible advance.
    explicit CharacterAdvances(const QFontMetrics& metrics) : metrics_(metrics) { ascii_.fill(-1); }

    // A caption's width as the sum of its characters' advances, access-key
    // marks left out.
    int Of(std::string_view caption) {
        int width = 0;
        for (std::size_t at = 0; at < caption.size();) {
            // The mark is skipped and the character after it counted: "&File" measures "File", and
            // "A&&B" measures "A&B". An '&' at the very end is counted as itself.
            if (caption[at] == '&' && at + 1 < caption.size()) {
                ++at;
            }
            width += Advance(settings::utf8::Next(caption, at));
        }
        return width;
    }

private:
    int Advance(char32_t character) {
        if (character < ascii_.size()) {
            int& advance = ascii_[character];
            if (advance < 0) {
                advance = Measure(character);
            }
            return advance;
        }
        // One lookup both finds and adds; the 0 is a placeholder that is replaced at once when the
        // character is new.
        const auto [kept, added] = others_.try_emplace(character, 0);
        if (added) {
            kept->second = Measure(character);
        }
        return kept->second;
    }

    int Measure(char32_t character) const {
        return metrics_.horizontalAdvance(QString::fromUcs4(&character, 1));
    }

    const QFontMetrics& metrics_;
    std::array<int, 128> ascii_{};
    std::unordered_map<char32_t, int> others_;
};

}  // namespace

ScrollingMenu::ScrollingMenu(QWidget* parent) : QMenu(parent) {
    radioGroup_ = new QActionGroup(this);
    radioGroup_->setExclusive(true);
    upArrow_ = NewArrow(
        *this, MenuScrollArrow::Direction::Up, [this] { ScrollBy(-1); },
        [this] { return first_ > 0; });
    // With 100 items and 20 rows, scrolling down is possible until first_ reaches 80.
    downArrow_ = NewArrow(
        *this, MenuScrollArrow::Direction::Down, [this] { ScrollBy(1); },
        [this] { return first_ + rows_.size() < visible_.size(); });
}

// `defaultItem` is an index into the menu, like the values in visible_, and not a position among
// the visible items. The indexes are a snapshot: a menu whose items change has to be shown again.
void ScrollingMenu::Show(const ui::Menu& menu, std::optional<int> defaultItem) {
    model_ = &menu;
    visible_ = menu.VisibleIndexes();
    defaultItem_ = defaultItem;
    first_ = 0;
    typing_.Clear();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        FitTo(screen->availableGeometry());
    } else {
        SetRowCount(visible_.size());
        ShowRows();
    }
}

// The height the menu needs besides its rows, to be subtracted from the area before rows are
// counted.
int ScrollingMenu::FrameHeight() const {
    const int panel = style()->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, this);
    const int margin = style()->pixelMetric(QStyle::PM_MenuVMargin, nullptr, this);
    const QMargins contents = contentsMargins();
    return 2 * (panel + margin) + contents.top() + contents.bottom();
}

// Rows are laid out only as far as the area could hold them at the
// smallest row height; when all the items are among them and fit, the menu
// is a plain one.
void ScrollingMenu::FitTo(QRect area) {
    // An earlier fit may have left a minimum width and the arrows; both would distort the
    // measuring of a plain menu.
    setMinimumWidth(0);
    SetArrowsShown(false);
    // Half the font height is a low guess that leaves room for separators, and at least 1 keeps
    // the division below valid. With an area of 1000 and a font height of 20, at most 101 rows are
    // probed.
    const int smallest = std::max(1, fontMetrics().height() / 2);
    const std::size_t probe =
        std::min(visible_.size(), static_cast<std::size_t>(area.height() / smallest) + 1);
    SetRowCount(probe);
    // The probe never exceeds the item count, so the subtraction cannot wrap. ShowRows needs
    // first_ corrected before it reads visible_.
    first_ = std::min(first_, visible_.size() - probe);
    ShowRows();
    int rowsHeight = 0;
    int rowHeight = 1;
    for (QAction* row : rows_) {
        const int height = actionGeometry(row).height();
        rowsHeight += height;
        rowHeight = std::max(rowHeight, height);
    }
    // The probe must cover all items, as rows that fit prove nothing about items that were not
    // laid out.
    if (probe == visible_.size() && rowsHeight + FrameHeight() <= area.height()) {
        return;
    }
    // Room is divided by the tallest probed row, so that scrolling taller items into view does not
    // outgrow the area. For example, height 1000, frame 10, arrows 30 and rows of 24 give 960 / 24
    // = 40 rows. One row is kept even when the area is too small.
    const int arrows = 2 * upArrow_->defaultWidget()->sizeHint().height();
    const auto fit =
        static_cast<std::size_t>(std::max(1, (area.height() - FrameHeight() - arrows) / rowHeight));
    SetRowCount(std::min(fit, visible_.size()));
    first_ = std::min(first_, visible_.size() - rows_.size());
    SetArrowsShown(true);
    ShowRows();
    setMinimumWidth(WidestItemWidth());
}

void ScrollingMenu::SetArrowsShown(bool shown) {
    // Without this test a second call would insert the arrows again.
    if (shown == scrolling_) {
        return;
    }
    scrolling_ = shown;
    if (shown) {
        // value(0) is null for an empty list, and inserting before null appends, so this also
        // works without rows.
        insertAction(actions().value(0), upArrow_);
        addAction(downArrow_);
    } else {
        removeAction(upArrow_);
        removeAction(downArrow_);
    }
}

// Rows are added and removed at the end, so those that stay keep their place. New rows are blank
// until ShowRows fills them.
void ScrollingMenu::SetRowCount(std::size_t rows) {
    while (rows_.size() > rows) {
        QAction* row = rows_.back();
        rows_.pop_back();
        removeAction(row);
        delete row;
    }
    while (rows_.size() < rows) {
        auto* row = new QAction(this);
        // While scrolling, the down arrow has to stay last; otherwise null appends the row.
        insertAction(scrolling_ ? downArrow_ : nullptr, row);
        rows_.push_back(row);
    }
}

void ScrollingMenu::ShowRows() {
    batching_ = true;
    QAction* bold = nullptr;
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        const std::size_t position = first_ + row;
        ShowItem(*rows_[row], position);
        if (defaultItem_ == visible_[position] && !rows_[row]->isSeparator()) {
            bold = rows_[row];
        }
    }
    // Null clears the bold row when the default item is scrolled out of view; the mark would
    // otherwise stay on a row that now shows another item.
    setDefaultAction(bold);
    batching_ = false;
    if (scrolling_) {
        upArrow_->defaultWidget()->update();
        downArrow_->defaultWidget()->update();
    }
    // One change event stands for all those held back. It goes straight to QMenu, and any one row
    // will do, since it makes the whole menu lay itself out again.
    if (changedInBatch_ && !rows_.empty()) {
        changedInBatch_ = false;
        QActionEvent changed(QEvent::ActionChanged, rows_.front());
        QMenu::actionEvent(&changed);
    }
}

void ScrollingMenu::ShowItem(QAction& row, std::size_t position) {
    const ui::MenuItem& item = model_->Item(visible_[position]);
    // The row carries the item's menu index, because its own place in the menu says nothing about
    // which item it shows.
    row.setData(visible_[position]);
    row.setSeparator(item.IsSeparator());
    if (item.IsSeparator()) {
        return;
    }
    const QString caption = QString::fromStdString(item.Caption());
    if (row.text() != caption) {
        row.setText(caption);
    }
    row.setEnabled(item.Enabled());
    if (item.RadioChecked()) {
        row.setCheckable(true);
        // Qt draws a checked action of an exclusive group with a radio mark, so group membership
        // is what tells a radio item from a ticked one.
        radioGroup_->addAction(&row);
        row.setChecked(true);
    } else {
        // Rows are reused: one that last showed a radio item must leave the group, or its tick
        // would be drawn as a radio mark and exclude others.
        if (row.actionGroup() != nullptr) {
            radioGroup_->removeAction(&row);
        }
        row.setCheckable(item.Checked());
        row.setChecked(item.Checked());
    }
}

// One row's changes would lay the whole menu out again; a batch of them is
// laid out once, at its end.
void ScrollingMenu::actionEvent(QActionEvent* event) {
    // Added and removed rows still reach QMenu at once; change events alone can wait.
    if (batching_ && event->type() == QEvent::ActionChanged) {
        changedInBatch_ = true;
        return;
    }
    QMenu::actionEvent(event);
}

// A 64-bit FNV-1a hash over the visible captions in order, used as the key of the cached width.
std::uint64_t ScrollingMenu::CaptionsFingerprint() const {
    std::uint64_t hash = 14695981039346656037ull;
    for (const int index : visible_) {
        for (const char c : model_->Item(index).Caption()) {
            hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        }
        // The byte 0xff does not occur in UTF-8, so it marks where a caption ends: "ab", "c" and
        // "a", "bc" hash differently.
        hash = (hash ^ 0xffu) * 1099511628211ull;
    }
    return hash;
}

// The width of the widest item, so that the menu keeps its width while it
// scrolls: the menu's own width with that item in its first row. Laying out
// every caption would take a while at thousands of entries; the sum of
// their characters' advances, kept per character, finds the few widest,
// and only those are laid out.
int ScrollingMenu::WidestItemWidth() {
    const std::uint64_t fingerprint = CaptionsFingerprint();
    if (widestOf_ == fingerprint) {
        return widest_;
    }
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics strong(bold);
    CharacterAdvances advances(strong);
    std::vector<std::pair<int, std::size_t>> widest;
    for (std::size_t position = 0; position < visible_.size(); ++position) {
        const int estimate = advances.Of(model_->Item(visible_[position]).Caption());
        // The list stays sorted from widest to narrowest. Once it is full, a newcomer must beat
        // the last entry, which then drops out; equal estimates keep their menu order.
        if (widest.size() < kWidestCandidates || estimate > widest.back().first) {
            if (widest.size() == kWidestCandidates) {
                widest.pop_back();
            }
            widest.insert(std::upper_bound(widest.begin(), widest.end(), estimate,
                                           [](int width, const auto& candidate) {
                                               return width > candidate.first;
                                           }),
                          {estimate, position});
        }
    }
    std::size_t widestPosition = 0;
    // Starting below zero lets even a caption of width 0 be taken.
    int widestText = -1;
    for (const auto& [estimate, position] : widest) {
        const int width = strong.horizontalAdvance(
            QString::fromStdString(ui::StripAccessKey(model_->Item(visible_[position]).Caption())));
        if (width > widestText) {
            widestText = width;
            widestPosition = position;
        }
    }
    // The first row is borrowed for the measurement, so the state it depends on is put back
    // afterwards and ShowRows refills the row.
    const std::size_t first = first_;
    const std::optional<int> defaultItem = defaultItem_;
    // Measured in bold, the widest that the item can be drawn.
    defaultItem_ = visible_[widestPosition];
    batching_ = true;
    ShowItem(*rows_.front(), widestPosition);
    setDefaultAction(rows_.front());
    batching_ = false;
    // The batch held back the row's change events, so one is sent by hand; sizeHint would
    // otherwise answer from the old layout.
    QActionEvent changed(QEvent::ActionChanged, rows_.front());
    QMenu::actionEvent(&changed);
    widest_ = sizeHint().width();
    widestOf_ = fingerprint;
    defaultItem_ = defaultItem;
    first_ = first;
    ShowRows();
    return widest_;
}

// The arrows are not in rows_, so an active arrow counts as no selection.
std::optional<std::size_t> ScrollingMenu::SelectedPosition() const {
    const QAction* active = activeAction();
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        if (rows_[row] == active) {
            return first_ + row;
        }
    }
    return std::nullopt;
}

// Signed arithmetic lets a step past the top be clamped: first_ 2 moved by -3 gives -1, then 0.
// The active action stays the same row, so scrolling alone moves the selection on to another item.
void ScrollingMenu::ScrollBy(std::ptrdiff_t rows) {
    if (rows_.empty()) {
        return;
    }
    const auto last = static_cast<std::ptrdiff_t>(visible_.size() - rows_.size());
    const auto first =
        std::clamp(static_cast<std::ptrdiff_t>(first_) + rows, std::ptrdiff_t{0}, last);
    if (static_cast<std::size_t>(first) != first_) {
        first_ = static_cast<std::size_t>(first);
        ShowRows();
    }
}

// Scrolls no further than needed. With first_ 10 and 20 rows, position 35 scrolls by 6 and lands
// in the last row, while position 4 scrolls by -6 and lands in the first.
void ScrollingMenu::SelectPosition(std::size_t position) {
    if (position >= visible_.size() || rows_.empty()) {
        return;
    }
    if (position < first_) {
        ScrollBy(static_cast<std::ptrdiff_t>(position) - static_cast<std::ptrdiff_t>(first_));
    } else if (position >= first_ + rows_.size()) {
        ScrollBy(static_cast<std::ptrdiff_t>(position - (first_ + rows_.size()) + 1));
    }
    setActiveAction(rows_[position - first_]);
}

bool ScrollingMenu::SelectDefaultItem() {
    if (!defaultItem_) {
        return false;
    }
    const auto found = std::find(visible_.begin(), visible_.end(), *defaultItem_);
    const auto position = static_cast<std::size_t>(found - visible_.begin());
    // The end test comes first, as SelectableAt may not be asked about a position past the end.
    if (found == visible_.end() || !SelectableAt(position)) {
        return false;
    }
    SelectPosition(position);
    return true;
}

bool ScrollingMenu::SelectableAt(std::size_t position) const {
    const ui::MenuItem& item = model_->Item(visible_[position]);
    return item.Enabled() && !item.IsSeparator();
}

std::optional<std::size_t> ScrollingMenu::NextSelectable(std::ptrdiff_t from, std::ptrdiff_t step,
                                                         bool wrap) const {
    const auto count = static_cast<std::ptrdiff_t>(visible_.size());
    // At most `count` positions are tried, so a wrapping search ends even when nothing can be
    // selected.
    for (std::ptrdiff_t tried = 0; tried < count; ++tried) {
        if (from < 0 || from >= count) {
            if (!wrap) {
                return std::nullopt;
            }
            // With 10 items, -1 becomes 9 and 10 becomes 0.
            from = (from + count) % count;
        }
        if (SelectableAt(static_cast<std::size_t>(from))) {
            return static_cast<std::size_t>(from);
        }
        from += step;
    }
    return std::nullopt;
}

// Without a selection the search starts at the visible row nearest the side it comes from, and the
// size of the step is ignored. The caller makes sure there is at least one item, which the clamp
// needs. The key counts as handled even if nothing could be selected.
bool ScrollingMenu::MoveSelection(std::ptrdiff_t step, bool wrap) {
    const auto count = static_cast<std::ptrdiff_t>(visible_.size());
    const std::optional<std::size_t> selected = SelectedPosition();
    std::ptrdiff_t from = 0;
    if (selected) {
        from = static_cast<std::ptrdiff_t>(*selected) + step;
    } else {
        from = step > 0 ? static_cast<std::ptrdiff_t>(first_)
                        : static_cast<std::ptrdiff_t>(first_ + rows_.size()) - 1;
    }
    if (!wrap) {
        from = std::clamp(from, std::ptrdiff_t{0}, count - 1);
    }
    std::optional<std::size_t> target = NextSelectable(from, step > 0 ? 1 : -1, wrap);
    // A page step may end among separators or disabled items at the edge. With 50 items, 45
    // selected and a page of 19, the start is clamped to 49; if that is a separator, the search
    // turns back and finds 48.
    if (!target && !wrap) {
        target = NextSelectable(from, step > 0 ? -1 : 1, false);
    }
    if (target) {
        SelectPosition(*target);
    }
    return true;
}

// False hands the key on to QMenu.
bool ScrollingMenu::HandleKey(const QKeyEvent& event) {
    if (model_ == nullptr || visible_.empty()) {
        return false;
    }
    // A page is one row less than shown, so that one row carries over: 20 rows move by 19. A
    // single row still moves by 1.
    const auto page = static_cast<std::ptrdiff_t>(std::max<std::size_t>(rows_.size(), 2) - 1);
    const auto count = static_cast<std::ptrdiff_t>(visible_.size());
    switch (event.key()) {
        case Qt::Key_Home:
            if (const auto first = NextSelectable(0, 1, false)) {
                SelectPosition(*first);
            }
            return true;
        case Qt::Key_End:
            if (const auto last = NextSelectable(count - 1, -1, false)) {
                SelectPosition(*last);
            }
            return true;
        case Qt::Key_PageUp:
            return MoveSelection(-page, false);
        case Qt::Key_PageDown:
            return MoveSelection(page, false);
        case Qt::Key_Up:
            // A plain menu leaves the arrow keys to Qt. In a scrolling one Qt knows just the
            // current rows, so the selection is moved here through all items.
            return scrolling_ && MoveSelection(-1, true);
        case Qt::Key_Down:
            return scrolling_ && MoveSelection(1, true);
        case Qt::Key_Backspace:
            // The key is taken even when nothing was typed. If text remains, the selection goes
            // back to what the shorter text matches.
            if (typing_.Backspace(ui::TypeAhead::Clock::now()) && !typing_.Typed().empty()) {
                const ui::TypedAnswer answer = ui::AnswerTyped(*model_, visible_, typing_.Typed());
                if (answer.kind == ui::TypedAnswer::Kind::Select) {
                    SelectPosition(answer.position);
                }
            }
            return true;
        default:
            break;
    }
    // Shift is left out of the test because it is part of typing capitals.
    if ((event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0) {
        return false;
    }
    const QString text = event.text();
    if (text.isEmpty() || !text.at(0).isPrint()) {
        return false;
    }
    return HandleTyped(text.toStdString());
}

bool ScrollingMenu::HandleTyped(const std::string& text) {
    const std::string& typed = typing_.Type(text, ui::TypeAhead::Clock::now());
    const ui::TypedAnswer answer = ui::AnswerTyped(*model_, visible_, typed);
    switch (answer.kind) {
        case ui::TypedAnswer::Kind::Select:
            SelectPosition(answer.position);
            return true;
        case ui::TypedAnswer::Kind::AccessKey: {
            // `typed` refers to what typing_ returned, so the key is copied before Clear.
            const char key = typed.front();
            typing_.Clear();
            return UseAccessKey(key);
        }
        // Text that matches nothing is still taken, which keeps Qt from treating it as an access
        // key.
        case ui::TypedAnswer::Kind::Nothing:
            return true;
    }
    return true;
}

// A menu that holds all its items leaves its access keys to Qt, as before;
// one that scrolls has rows for only some of them and finds the key's items
// itself: the only one is chosen, of several the next is selected.
bool ScrollingMenu::UseAccessKey(char key) {
    if (!scrolling_) {
        return false;
    }
    std::vector<std::size_t> owners;
    for (std::size_t position = 0; position < visible_.size(); ++position) {
        if (SelectableAt(position) && ui::AccessKey(model_->Item(visible_[position]).Caption()) ==
                                          static_cast<char>(std::tolower(key))) {
            owners.push_back(position);
        }
    }
    if (owners.empty()) {
        return true;
    }
    if (owners.size() == 1) {
        SelectPosition(owners.front());
        // The Return key goes directly to QMenu's own handler, which activates the selected row as
        // if the user had pressed it.
        QKeyEvent choose(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QMenu::keyPressEvent(&choose);
        return true;
    }
    const std::optional<std::size_t> selected = SelectedPosition();
    // Owners are in ascending order, so the first one past the selection is next, and the search
    // starts over after the last. With owners 3, 12 and 40, a selection of 12 leads to 40, and 40
    // leads to 3.
    const auto next = std::find_if(owners.begin(), owners.end(), [&](std::size_t owner) {
        return !selected || owner > *selected;
    });
    SelectPosition(next != owners.end() ? *next : owners.front());
    return true;
}

void ScrollingMenu::keyPressEvent(QKeyEvent* event) {
    if (HandleKey(*event)) {
        event->accept();
        return;
    }
    QMenu::keyPressEvent(event);
}

void ScrollingMenu::wheelEvent(QWheelEvent* event) {
    if (!scrolling_) {
        QMenu::wheelEvent(event);
        return;
    }
    // Small movements add up until they make a step: three of 50 give 150, which is one step with
    // 30 kept. Division truncates towards zero, so this works the same in both directions. A
    // positive angle scrolls up, hence the minus sign.
    wheelAngle_ += event->angleDelta().y();
    const int steps = wheelAngle_ / kWheelStep;
    wheelAngle_ -= steps * kWheelStep;
    ScrollBy(-steps * kRowsPerWheelStep);
    event->accept();
}

void ScrollingMenu::hideEvent(QHideEvent* event) {
    // Half-typed text and a partial wheel step must not carry over to the next time the menu
    // opens.
    typing_.Clear();
    wheelAngle_ = 0;
    QMenu::hideEvent(event);
}

}  // namespace desktop::qt
