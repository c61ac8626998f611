/*
 * Turns the items of a form menu into actions of a Qt menu and leads from an action back to its
 * item. FillMenu builds the actions anew and stores each item's index as the action's data;
 * ItemIndexOf and ActionOfItem read that data back. UpdateAction changes an existing action in
 * place instead. Both ways put radio-checked items in a group owned by the menu, made on first
 * need and handed on by reference from item to item.
 */
#include "desktop/qt/menu_actions.h"

#include <QActionGroup>

namespace desktop::qt {

namespace {

QAction* AddItem(QMenu& target, const ui::MenuItem& item, QActionGroup*& radioGroup) {
    if (item.IsSeparator()) {
        return target.addSeparator();
    }
    QAction* action = target.addAction(QString::fromStdString(item.Caption()));
    action->setEnabled(item.Enabled());
    if (item.RadioChecked()) {
        if (radioGroup == nullptr) {
            radioGroup = new QActionGroup(&target);
            radioGroup->setExclusive(true);
        }
        action->setCheckable(true);
        action->setChecked(true);
        radioGroup->addAction(action);
    } else if (item.Checked()) {
        action->setCheckable(true);
        action->setChecked(true);
    }
    return action;
}

}  // namespace

void FillMenu(QMenu& target, const ui::Menu& menu, std::optional<int> defaultItem) {
    target.clear();
    // Clearing the menu removes its actions but not the group, which is a child of the menu; each
    // refill would leave another one behind.
    for (QActionGroup* group : target.findChildren<QActionGroup*>(Qt::FindDirectChildrenOnly)) {
        delete group;
    }
    QActionGroup* radioGroup = nullptr;
    for (const int index : menu.VisibleIndexes()) {
        const ui::MenuItem& item = menu.Item(index);
        QAction* action = AddItem(target, item, radioGroup);
        action->setData(index);
        if (defaultItem == index && !item.IsSeparator()) {
            target.setDefaultAction(action);
        }
    }
}

bool UpdateAction(QAction& action, const ui::MenuItem& item, QMenu& menu,
                  QActionGroup*& radioGroup) {
    if (action.isSeparator() != item.IsSeparator()) {
        return false;
    }
    if (item.IsSeparator()) {
        return true;
    }
    const QString caption = QString::fromStdString(item.Caption());
    if (action.text() != caption) {
        action.setText(caption);
    }
    action.setEnabled(item.Enabled());
    if (item.RadioChecked()) {
        if (radioGroup == nullptr) {
            radioGroup = new QActionGroup(&menu);
            radioGroup->setExclusive(true);
        }
        action.setCheckable(true);
        radioGroup->addAction(&action);
        action.setChecked(true);
    } else {
        // A plain check mark must not stay in the exclusive group, where setting it would uncheck
        // the radio item.
        if (QActionGroup* group = action.actionGroup()) {
            group->removeAction(&action);
        }
        action.setCheckable(item.Checked());
        action.setChecked(item.Checked());
    }
    return true;
}

std::optional<int> ItemIndexOf(const QAction& action) {
    // Without stored data toInt would give 0, which would pass for the item with index 0.
    if (action.isSeparator() || !action.data().isValid()) {
        return std::nullopt;
    }
    return action.data().toInt();
}

QAction* ActionOfItem(const QMenu& filled, int index) {
    for (QAction* action : filled.actions()) {
        // The stored index decides, not the position: with items 0 and 2 visible, item 2 is the
        // second action.
        if (ItemIndexOf(*action) == index) {
            return action;
        }
    }
    return nullptr;
}

}  // namespace desktop::qt
