#pragma once

#include <QListWidget>
#include <functional>
#include <string>
#include <vector>

namespace desktop::qt {

// Brings a list widget's rows in line with a model's item texts. `shown`
// holds the texts the rows show now and is updated with them. Only the rows
// between the common beginning and the common end are replaced, so adding
// one item to a long list inserts one row.
void SyncListTexts(QListWidget& list, std::vector<std::string>& shown, int count,
                   const std::function<const std::string&(int)>& textAt);

// Shows the model's current row and its selected row (-1 for none) without
// raising the widget's signals; scrolls a new current row into view.
void SyncListSelection(QListWidget& list, int current, int selected);

}  // namespace desktop::qt
