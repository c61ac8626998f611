/*
 * Updates a list widget's rows, current row and selection to match a model, touching only what
 * differs and keeping the widget's signals quiet. The texts have to be synchronised before the
 * selection, which is checked against the rows the widget holds by then.
 */
#include "desktop/qt/list_items.h"

#include <QSignalBlocker>
#include <algorithm>

namespace desktop::qt {

void SyncListTexts(QListWidget& list, std::vector<std::string>& shown, int count,
                   const std::function<const std::string&(int)>& textAt) {
    const int old = static_cast<int>(shown.size());
    const int common = std::min(old, count);
    int prefix = 0;
    while (prefix < common && shown[prefix] == textAt(prefix)) {
        ++prefix;
    }
    int suffix = 0;
    // The bound keeps the two ends from overlapping in the shorter list. From "a b c" to "a x b c"
    // the prefix is 1 and the suffix 2, so no row is removed and "x" goes in at row 1.
    while (suffix < common - prefix && shown[old - 1 - suffix] == textAt(count - 1 - suffix)) {
        ++suffix;
    }
    if (prefix == old && prefix == count) {
        return;
    }
    const QSignalBlocker quiet(&list);
    // With nothing in common, one clear replaces a removal for each row.
    if (prefix == 0 && suffix == 0 && old > 0) {
        list.clear();
    } else {
        // Going from the back keeps the numbers of the rows still to be removed valid. takeItem
        // hands over ownership, hence the delete.
        for (int row = old - suffix - 1; row >= prefix; --row) {
            delete list.takeItem(row);
        }
    }
    QStringList inserted;
    std::vector<std::string> middle;
    for (int row = prefix; row < count - suffix; ++row) {
        inserted.append(QString::fromStdString(textAt(row)));
        middle.push_back(textAt(row));
    }
    list.insertItems(prefix, inserted);
    shown.erase(shown.begin() + prefix, shown.begin() + (old - suffix));
    shown.insert(shown.begin() + prefix, std::make_move_iterator(middle.begin()),
                 std::make_move_iterator(middle.end()));
}

void SyncListSelection(QListWidget& list, int current, int selected) {
    const QSignalBlocker quiet(&list);
    const int rows = list.count();
    // A row past the end counts as none, as can happen when the model is ahead of the widget.
    current = current < rows ? current : -1;
    selected = selected < rows ? selected : -1;
    QItemSelectionModel* selection = list.selectionModel();
    if (list.currentRow() != current) {
        // NoUpdate moves the current row without selecting it, since the two are separate in the
        // model.
        selection->setCurrentIndex(current >= 0 ? list.model()->index(current, 0) : QModelIndex(),
                                   QItemSelectionModel::NoUpdate);
        if (current >= 0) {
            list.scrollToItem(list.item(current));
        }
    }
    const QModelIndexList shownSelected = selection->selectedIndexes();
    const int shownRow = shownSelected.isEmpty() ? -1 : shownSelected.front().row();
    // Both may be -1, which means nothing is selected on either side. Several selected rows fall
    // through even if the first is right, so that they are reduced to one.
    if (shownRow == selected && shownSelected.size() <= 1) {
        return;
    }
    if (selected >= 0) {
        selection->select(list.model()->index(selected, 0), QItemSelectionModel::ClearAndSelect);
    } else {
        selection->clearSelection();
    }
}

}  // namespace desktop::qt
