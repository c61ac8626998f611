/*
 * Connects four list models to Qt widgets: three to a ClickList and the drives to a combo box.
 * SyncContent carries the model's state to the widget, while the user's choices go back to the
 * model through the callbacks set up in the constructors. Each view remembers the content it last
 * put into its widget, so a sync that finds the same content leaves the rows in place and only
 * checks the selection.
 */
#include "desktop/qt/list_views.h"

#include "ui/list_reports.h"

#include <QSignalBlocker>
#include <QStyle>
#include <QStyledItemDelegate>
#include <algorithm>

#include "desktop/qt/list_items.h"

namespace desktop::qt {

namespace {

constexpr int kIndentPixels = 12;
// FolderListView stores a row's level under this role, and LevelIndent reads it back when it
// measures and paints.
constexpr int kLevelRole = Qt::UserRole + 1;

ControlView::ColorRoles ListRoles() {
    return {QPalette::Text, QPalette::Base, false};
}

// Indents each folder entry by its level.
class LevelIndent final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem indented(option);
        // Only the left edge moves, so icon and text shift together: level 2 starts 24 pixels
        // further in. An item without a level reads as 0 and is not indented.
        indented.rect.setLeft(option.rect.left() + Indent(index));
        QStyledItemDelegate::paint(painter, indented, index);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The width grows by the same indent that paint takes away, or the end of a deeply nested
        // name would be cut short.
        return QStyledItemDelegate::sizeHint(option, index) + QSize(Indent(index), 0);
    }

private:
    static int Indent(const QModelIndex& index) {
        return index.data(kLevelRole).toInt() * kIndentPixels;
    }
};

}  // namespace

std::string FolderEntryName(const std::string& path) {
    const auto last = path.find_last_of(ui::kPathSeparator);
    // A path that ends in a separator, such as a root, would leave an empty name and is shown
    // whole, as is one without a separator. With "/" as the separator, "/home/docs" gives "docs"
    // and "/" stays "/".
    if (last == std::string::npos || last + 1 == path.size()) {
        return path;
    }
    return path.substr(last + 1);
}

// The base class is built before the members, so the new list goes straight to it and widget_ is
// fetched back through Widget(). The cast relies on the widget being the ClickList created here.
ListBoxView::ListBoxView(ui::ListBox& model, QWidget& parent, ControlHost& host)
    : ControlView(model,
                  new ClickList(
                      parent, [this] { Host().SyncNow(); },
                      ui::ReportsTo(model, [this] { return TakesInput(); })),
                  host),
      listBox_(model),
      widget_(static_cast<ClickList*>(&Widget())) {}

void ListBoxView::SyncContent() {
    // The rows come first: a selection that refers to a newly added row would otherwise be taken
    // for none.
    SyncListTexts(*widget_, shown_, listBox_.ListCount(),
                  [this](int row) -> const std::string& { return listBox_.List(row); });
    // The search stops at the first selected row, so at most one row is shown as selected; -1
    // means none.
    int selected = -1;
    for (int row = 0; row < listBox_.ListCount() && selected < 0; ++row) {
        if (listBox_.Selected(row)) {
            selected = row;
        }
    }
    SyncListSelection(*widget_, listBox_.ListIndex(), selected);
}

ControlView::ColorRoles ListBoxView::Roles() const {
    return ListRoles();
}

DriveListView::DriveListView(ui::DriveList& model, QWidget& parent, ControlHost& host)
    : ControlView(model, new QComboBox(&parent), host),
      driveList_(model),
      widget_(static_cast<QComboBox*>(&Widget())) {
    // Qt emits activated for the user's choice only, not when SyncContent sets the index, so a
    // sync does not feed back into the model.
    QObject::connect(widget_, &QComboBox::activated, [this](int index) {
        const std::vector<std::string>& drives = driveList_.Drives();
        // The index comes from the rows in the combo box, and the model's list may have become
        // shorter since they were filled.
        if (TakesInput() && index >= 0 && index < static_cast<int>(drives.size())) {
            driveList_.SetDrive(drives[index]);
        }
    });
}

void DriveListView::SyncContent() {
    // Clearing, filling and choosing would each raise index signals.
    const QSignalBlocker quiet(widget_);
    // The entries are rebuilt only when the drives differ; the choice below is set on each sync,
    // as it can change alone.
    if (shown_ != driveList_.Drives()) {
        shown_ = driveList_.Drives();
        widget_->clear();
        for (const std::string& drive : shown_) {
            widget_->addItem(QString::fromStdString(drive));
        }
    }
    const auto chosen = std::find(shown_.begin(), shown_.end(), driveList_.Drive());
    // A drive that is not among the entries gives -1, which leaves the combo box without a choice.
    widget_->setCurrentIndex(chosen == shown_.end() ? -1
                                                    : static_cast<int>(chosen - shown_.begin()));
}

ControlView::ColorRoles DriveListView::Roles() const {
    return ListRoles();
}

FolderListView::FolderListView(ui::FolderList& model, QWidget& parent, ControlHost& host)
    : ControlView(model,
                  new ClickList(
                      parent, [this] { Host().SyncNow(); },
                      ui::ReportsTo(model, [this] { return TakesInput(); })),
                  host),
      folderList_(model),
      widget_(static_cast<ClickList*>(&Widget())) {
    // setItemDelegate does not take ownership; the delegate is freed with the list because the
    // list is its parent.
    widget_->setItemDelegate(new LevelIndent(widget_));
    // At the style's list icon size the closed folder shows larger than the
    // open one and every row grows taller; folders show at the small size.
    const int iconSize = widget_->style()->pixelMetric(QStyle::PM_SmallIconSize);
    widget_->setIconSize(QSize(iconSize, iconSize));
}

void FolderListView::SyncContent() {
    std::vector<std::string> paths;
    std::vector<int> levels;
    for (int row = 0; row < folderList_.ListCount(); ++row) {
        paths.push_back(folderList_.List(row));
        levels.push_back(folderList_.Level(row));
    }
    // The levels are compared as well, since the same paths at other levels need a different
    // indent.
    if (paths != shownPaths_ || levels != shownLevels_) {
        const QSignalBlocker quiet(widget_);
        widget_->clear();
        const QIcon open = widget_->style()->standardIcon(QStyle::SP_DirOpenIcon);
        const QIcon closed = widget_->style()->standardIcon(QStyle::SP_DirIcon);
        for (std::size_t row = 0; row < paths.size(); ++row) {
            auto* item = new QListWidgetItem(QString::fromStdString(FolderEntryName(paths[row])));
            item->setData(kLevelRole, levels[row]);
            // The rows up to and including the open position get the open icon: at position 2,
            // rows 0 to 2 are open and row 3 is closed.
            item->setIcon(static_cast<int>(row) <= folderList_.OpenPosition() ? open : closed);
            // The row shows only the last part of the path, so the tooltip carries the full one.
            item->setToolTip(QString::fromStdString(paths[row]));
            widget_->addItem(item);
        }
        // Moved only after the loop above has finished reading both lists.
        shownPaths_ = std::move(paths);
        shownLevels_ = std::move(levels);
    }
    // The folder list has one index for both roles, so the current row is also the selected one.
    SyncListSelection(*widget_, folderList_.ListIndex(), folderList_.ListIndex());
}

ControlView::ColorRoles FolderListView::Roles() const {
    return ListRoles();
}

FileListView::FileListView(ui::FileList& model, QWidget& parent, ControlHost& host)
    : ControlView(model,
                  new ClickList(
                      parent, [this] { Host().SyncNow(); },
                      ui::ReportsTo(model, [this] { return TakesInput(); })),
                  host),
      fileList_(model),
      widget_(static_cast<ClickList*>(&Widget())) {}

void FileListView::SyncContent() {
    // shown_ is both input and output: it tells which rows can stay and is then brought up to
    // date, so nothing else may change the widget's rows.
    SyncListTexts(*widget_, shown_, fileList_.ListCount(),
                  [this](int row) -> const std::string& { return fileList_.List(row); });
    // As in the folder list, the current row doubles as the selected one, and an index of -1
    // clears both.
    SyncListSelection(*widget_, fileList_.ListIndex(), fileList_.ListIndex());
}

ControlView::ColorRoles FileListView::Roles() const {
    return ListRoles();
}

}  // namespace desktop::qt
