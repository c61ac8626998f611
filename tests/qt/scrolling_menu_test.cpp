// The popup menu that scrolls when its items do not fit: its rows, the
// scrolling, and the keys of a list and typing.
#include "desktop/qt/scrolling_menu.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QTest>
#include <QWheelEvent>
#include <QWidgetAction>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "qt_test_support.h"
#include "ui/menu.h"

namespace qt_tests {
namespace {

using desktop::qt::ScrollingMenu;

constexpr int kEntries = 1000;
const QRect kScreen(0, 0, 1024, 768);

std::string EntryName(int number) {
    const std::string digits = std::to_string(number);
    return "Entry " + std::string(4 - digits.size(), '0') + digits;
}

// The entry menu as the tray program keeps it: a hidden placeholder first.
struct EntryMenu {
    explicit EntryMenu(int count) {
        model.CreateItem(0, "-");
        model.Item(0).SetVisible(false);
        for (int number = 1; number <= count; ++number) {
            model.CreateItem(number, EntryName(number));
        }
        menu.Show(model, std::nullopt);
        menu.FitTo(kScreen);
    }

    // The captions that the rows show, in order.
    std::vector<std::string> Shown() const {
        std::vector<std::string> shown;
        for (QAction* action : menu.actions()) {
            if (action->isVisible() && !action->text().isEmpty()) {
                shown.push_back(action->text().toStdString());
            }
        }
        return shown;
    }

    std::string Selected() const {
        const QAction* active = menu.activeAction();
        return active != nullptr ? active->text().toStdString() : std::string("(none)");
    }

    ui::Menu model{"mnuFile", "File"};
    ScrollingMenu menu{nullptr};
};

TEST(ScrollingMenuTest, AMenuThatFitsHoldsOneActionPerItemAndNoArrows) {
    EntryMenu entries(12);
    EXPECT_FALSE(entries.menu.Scrolling());
    EXPECT_EQ(entries.menu.actions().size(), 12);
    EXPECT_EQ(entries.Shown().front(), "Entry 0001");
    EXPECT_EQ(entries.Shown().back(), "Entry 0012");
}

TEST(ScrollingMenuTest, AMenuTooLongForTheAreaIsOneColumnInsideIt) {
    EntryMenu entries(kEntries);
    ASSERT_TRUE(entries.menu.Scrolling());
    EXPECT_LT(entries.menu.RowsShown(), 100u);
    EXPECT_GT(entries.menu.RowsShown(), 10u);
    EXPECT_LE(entries.menu.sizeHint().height(), kScreen.height());
    EXPECT_LT(entries.menu.sizeHint().width(), kScreen.width() / 4);
    // The rows and the two arrows: no action for the entries not shown.
    EXPECT_EQ(entries.menu.actions().size(), static_cast<qsizetype>(entries.menu.RowsShown()) + 2);
    EXPECT_EQ(entries.Shown().front(), "Entry 0001");

    // Fitted to a screen that holds them all, it is a plain menu again.
    entries.menu.FitTo(QRect(0, 0, 1024, 100000));
    EXPECT_FALSE(entries.menu.Scrolling());
    EXPECT_EQ(entries.menu.actions().size(), kEntries);
}

TEST(ScrollingMenuTest, ScrollingStopsAtBothEnds) {
    EntryMenu entries(kEntries);
    const auto rows = static_cast<int>(entries.menu.RowsShown());
    struct Step {
        std::ptrdiff_t by;
        std::string first;
    };
    const std::vector<Step> steps = {
        {3, EntryName(4)},
        {-10, EntryName(1)},
        {kEntries, EntryName(kEntries - rows + 1)},
        {1, EntryName(kEntries - rows + 1)},
        {-1, EntryName(kEntries - rows)},
    };
    for (const Step& step : steps) {
        entries.menu.ScrollBy(step.by);
        EXPECT_EQ(entries.Shown().front(), step.first) << step.by;
    }
    entries.menu.ScrollBy(kEntries);
    EXPECT_EQ(entries.Shown().back(), EntryName(kEntries));
}

TEST(ScrollingMenuTest, TheWheelScrollsThreeRowsANotch) {
    EntryMenu entries(kEntries);
    entries.menu.popup(QPoint(0, 0));
    const QPointF inside(10, entries.menu.height() / 2.0);
    QWheelEvent down(inside, entries.menu.mapToGlobal(inside), QPoint(), QPoint(0, -240),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&entries.menu, &down);
    EXPECT_EQ(entries.Shown().front(), EntryName(7));
    entries.menu.hide();
}

struct KeyCase {
    std::string name;
    std::vector<std::string> keys;  // a key name, or "type:" and letters
    std::string selected;
};

void Press(QWidget& widget, const std::string& key) {
    static const std::map<std::string, Qt::Key> kKeys = {
        {"Home", Qt::Key_Home},           {"End", Qt::Key_End}, {"PageUp", Qt::Key_PageUp},
        {"PageDown", Qt::Key_PageDown},   {"Up", Qt::Key_Up},   {"Down", Qt::Key_Down},
        {"Backspace", Qt::Key_Backspace},
    };
    if (key.rfind("type:", 0) == 0) {
        QTest::keyClicks(&widget, QString::fromStdString(key.substr(5)));
    } else {
        QTest::keyClick(&widget, kKeys.at(key));
    }
}

TEST(ScrollingMenuTest, ListKeysAndTypingMoveTheSelectionIntoView) {
    const std::vector<KeyCase> cases = {
        {"end", {"Down", "Down", "Down", "End"}, EntryName(kEntries)},
        {"home", {"End", "Home"}, EntryName(1)},
        {"down wraps", {"End", "Down"}, EntryName(1)},
        {"up wraps", {"Home", "Up"}, EntryName(kEntries)},
        {"typed", {"type:entry 0987"}, EntryName(987)},
        {"case-blind", {"type:ENTRY 05"}, EntryName(500)},
        {"backspace", {"type:entry 0987", "Backspace", "Backspace"}, EntryName(900)},
        {"no match keeps it", {"type:entry 0987", "type:x"}, EntryName(987)},
        {"page up from the end", {"End", "PageUp", "PageUp", "Home", "PageDown"}, ""},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        EntryMenu entries(kEntries);
        entries.menu.popup(QPoint(0, 0));
        for (const std::string& key : c.keys) {
            Press(entries.menu, key);
        }
        const std::string expected =
            c.selected.empty() ? EntryName(static_cast<int>(entries.menu.RowsShown())) : c.selected;
        EXPECT_EQ(entries.Selected(), expected);
        // The selected item is among the rows shown.
        const std::vector<std::string> shown = entries.Shown();
        EXPECT_NE(std::find(shown.begin(), shown.end(), expected), shown.end());
        entries.menu.hide();
    }
}

// An access key of an item that no row shows still chooses it.
TEST(ScrollingMenuTest, AnAccessKeyChoosesItsItemWhereverItIs) {
    EntryMenu entries(kEntries);
    entries.model.Item(kEntries).SetCaption("&Zebra");
    entries.menu.Show(entries.model, std::nullopt);
    entries.menu.FitTo(kScreen);
    std::optional<int> chosen;
    QObject::connect(&entries.menu, &QMenu::triggered,
                     [&](QAction* action) { chosen = action->data().toInt(); });
    entries.menu.popup(QPoint(0, 0));
    QTest::keyClick(&entries.menu, Qt::Key_Z);
    EXPECT_EQ(chosen, kEntries);
    entries.menu.hide();
}

// A menu opened from the keyboard starts on its default item, scrolled to.
TEST(ScrollingMenuTest, TheDefaultItemIsSelectedWhereverItIs) {
    EntryMenu entries(kEntries);
    entries.menu.Show(entries.model, 700);
    entries.menu.FitTo(kScreen);
    entries.menu.popup(QPoint(0, 0));
    ASSERT_TRUE(entries.menu.SelectDefaultItem());
    EXPECT_EQ(entries.Selected(), EntryName(700));
    EXPECT_EQ(entries.menu.defaultAction(), entries.menu.activeAction());
    entries.menu.hide();

    entries.menu.Show(entries.model, std::nullopt);
    EXPECT_FALSE(entries.menu.SelectDefaultItem());
    entries.menu.Show(entries.model, 0);  // the hidden placeholder
    EXPECT_FALSE(entries.menu.SelectDefaultItem());
}

// The command menu fits: its access keys are Qt's own, as before; a first
// letter that is no access key selects.
TEST(ScrollingMenuTest, InAMenuThatFitsAccessKeysStillChooseAndFirstLettersSelect) {
    ui::Menu commands("mnuLeft", "Left");
    commands.CreateItem(0, "&Setup");
    commands.CreateItem(1, "-");
    commands.CreateItem(2, "E&xit");
    for (const auto& [key, chosenIndex, selected] :
         std::vector<std::tuple<Qt::Key, std::optional<int>, std::string>>{
             {Qt::Key_S, 0, ""}, {Qt::Key_X, 2, ""}, {Qt::Key_E, std::nullopt, "E&xit"}}) {
        ScrollingMenu menu(nullptr);
        menu.Show(commands, 0);
        menu.FitTo(kScreen);
        ASSERT_FALSE(menu.Scrolling());
        std::optional<int> chosen;
        QObject::connect(&menu, &QMenu::triggered,
                         [&](QAction* action) { chosen = action->data().toInt(); });
        menu.popup(QPoint(0, 0));
        QTest::keyClick(&menu, key);
        EXPECT_EQ(chosen, chosenIndex) << key;
        if (!selected.empty()) {
            ASSERT_NE(menu.activeAction(), nullptr);
            EXPECT_EQ(menu.activeAction()->text().toStdString(), selected);
        }
        menu.hide();
    }
}

// A menu may open with the pointer at rest where its arrow comes: the
// arrow must not scroll the selection away from what was typed until the
// pointer moves over it.
TEST(ScrollingMenuTest, AnArrowScrollsOnlyOnceThePointerMovesOverIt) {
    EntryMenu entries(kEntries);
    entries.menu.popup(QPoint(200, 0));
    QTest::keyClicks(&entries.menu, "entry 0020");
    auto* arrowAction = qobject_cast<QWidgetAction*>(entries.menu.actions().back());
    ASSERT_NE(arrowAction, nullptr);
    QWidget* arrow = arrowAction->defaultWidget();
    ASSERT_NE(arrow, nullptr);
    const QPointF inside(arrow->width() / 2.0, arrow->height() / 2.0);
    QEnterEvent underPointer(inside, inside, arrow->mapToGlobal(inside));
    QApplication::sendEvent(arrow, &underPointer);
    QTest::qWait(300);
    EXPECT_EQ(entries.Shown().front(), EntryName(1));
    EXPECT_EQ(entries.Selected(), EntryName(20));

    const QPointF nudged = inside + QPointF(1, 0);
    QMouseEvent moved(QEvent::MouseMove, nudged, arrow->mapToGlobal(nudged), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(arrow, &moved);
    EXPECT_TRUE(QTest::qWaitFor([&] { return entries.Shown().front() != EntryName(1); }));
    entries.menu.hide();
}

// The default item is bold and the radio bullet shows on whichever row
// shows their items.
TEST(ScrollingMenuTest, BoldAndRadioFollowTheirItemsAsTheRowsScroll) {
    EntryMenu entries(kEntries);
    entries.model.Item(kEntries - 1).SetRadioChecked(true);
    entries.menu.Show(entries.model, kEntries - 1);
    entries.menu.FitTo(kScreen);
    EXPECT_EQ(entries.menu.defaultAction(), nullptr);
    entries.menu.ScrollBy(kEntries);
    ASSERT_NE(entries.menu.defaultAction(), nullptr);
    EXPECT_EQ(entries.menu.defaultAction()->text().toStdString(), EntryName(kEntries - 1));
    int radios = 0;
    for (QAction* action : entries.menu.actions()) {
        if (action->isChecked() && action->actionGroup() != nullptr) {
            ++radios;
            EXPECT_EQ(action->text().toStdString(), EntryName(kEntries - 1));
        }
    }
    EXPECT_EQ(radios, 1);
    entries.menu.ScrollBy(-kEntries);
    EXPECT_EQ(entries.menu.defaultAction(), nullptr);
    for (QAction* action : entries.menu.actions()) {
        EXPECT_FALSE(action->isChecked()) << action->text().toStdString();
    }
}

}  // namespace
}  // namespace qt_tests
