/*
 * Gives each form menu a drop-down in the menu bar and carries the user's choices back to it. The
 * drop-downs are filled by Sync and again just before they open. A choice travels as an item index
 * through a queued call to Choose. The connections use this object and its destructor uses the
 * form menus, so both must live long enough for that.
 */
#include "desktop/qt/menu_bar_view.h"

#include "desktop/qt/menu_actions.h"

namespace desktop::qt {

MenuBarView::MenuBarView(QMenuBar& bar, const std::vector<ui::Menu*>& menus,
                         std::function<void()> changed, std::function<bool()> takesInput)
    : takesInput_(std::move(takesInput)) {
    for (ui::Menu* model : menus) {
        QMenu* menu = bar.addMenu(QString::fromStdString(model->Caption()));
        menu->setObjectName(QString::fromStdString(model->Name()));
        const Dropdown dropdown{model, menu};
        dropdowns_.push_back(dropdown);
        model->SetChangeListener(changed);
        QObject::connect(menu, &QMenu::aboutToShow, [this, dropdown] { Opening(dropdown); });
        // The command runs once the menu machinery is done with the action:
        // what it changes may refill the menu, and it may open modal windows.
        QObject::connect(menu, &QMenu::triggered, menu, [this, model, menu](QAction* action) {
            // The index is taken now because a refill before the queued call would delete the
            // action.
            const std::optional<int> index = ItemIndexOf(*action);
            if (!index) {
                return;
            }
            QMetaObject::invokeMethod(
                menu,
                [this, model, chosen = *index] {
                    // Asked when the call runs, not at the click, since input may have been shut
                    // off in between.
                    if (takesInput_()) {
                        model->Choose(chosen);
                    }
                },
                Qt::QueuedConnection);
        });
    }
}

MenuBarView::~MenuBarView() {
    for (const Dropdown& dropdown : dropdowns_) {
        dropdown.model->SetChangeListener({});
    }
}

void MenuBarView::Sync() {
    for (const Dropdown& dropdown : dropdowns_) {
        FillMenu(*dropdown.menu, *dropdown.model);
    }
}

void MenuBarView::Opening(const Dropdown& dropdown) {
    // While input is shut off the program's Opening handler is skipped, but the menu still shows
    // the current items.
    if (takesInput_()) {
        dropdown.model->Opening();
    }
    FillMenu(*dropdown.menu, *dropdown.model);
}

}  // namespace desktop::qt
