/*
 * Shows the sample forms through the real desktop and compares the Qt widgets with the model.
 * Inside WhileShown a test reads the view or changes the model, delivers the posted events and
 * looks at the widgets again. Expected pixels are the model's twips divided by 15, which the first
 * test confirms for this screen. Two tests go further and check that the user's move reaches the
 * model and that merely showing a window does not alter it. The end of the file covers window
 * flags for frame styles.
 */
#include <gtest/gtest.h>

#include "tests/support/case_names.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>

#include "desktop/qt/window_view.h"
#include "qt_test_support.h"
#include "sample_form.h"
#include "ui/units.h"

namespace qt_tests {
namespace {

// The pixel figures below rest on this scale; if it fails, look here before the geometry tests.
TEST(WindowRenderingTest, TheTestScreenHasFifteenTwipsPerPixel) {
    EXPECT_DOUBLE_EQ(TestDesktop().Screen().twipsPerPixelX, 15);
    EXPECT_DOUBLE_EQ(TestDesktop().Screen().twipsPerPixelY, 15);
}

TEST(WindowRenderingTest, ControlsStandAtTheirTwipsPlaceInTheClientArea) {
    SampleForm form;
    WhileShown(form, [&](QDialog& view) {
        auto* name = ControlWidget<QLineEdit>(view, "Text1");
        // A fatal assertion inside the lambda leaves only the lambda, so WhileShown still gets
        // control back to unload the form.
        ASSERT_NE(name, nullptr);
        // 240, 540 twips at 15 twips per pixel; 1500 x 285 -> 100 x 19.
        EXPECT_EQ(name->geometry(), QRect(16, 36, 100, 19));
        auto* ok = ControlWidget<QPushButton>(view, "Command1");
        ASSERT_NE(ok, nullptr);
        // 1095 / 15 = 73; 375 / 15 = 25.
        EXPECT_EQ(ok->geometry(), QRect(133, 64, 73, 25));
    });
}

TEST(WindowRenderingTest, PixelPlacesRoundHalfToEven) {
    SampleForm form;
    // 112.5 / 15 = 7.5 -> 8; 97.5 / 15 = 6.5 -> 6; 1507.5 / 15 = 100.5 -> 100.
    form.name.Move(112.5, 97.5, 1507.5, 292.5);
    WhileShown(form, [&](QDialog& view) {
        // The height also lies on a half: 292.5 / 15 = 19.5, which goes to the even 20.
        EXPECT_EQ(ControlWidget<QLineEdit>(view, "Text1")->geometry(), QRect(8, 6, 100, 20));
    });
}

TEST(WindowRenderingTest, WindowTakesCaptionPlaceAndClientSize) {
    SampleForm form;
    WhileShown(form, [&](QDialog& view) {
        EXPECT_EQ(view.windowTitle(), "Sample Form");
        // The form stands at 1200 twips both ways, and 1200 / 15 = 80.
        EXPECT_EQ(view.pos(), QPoint(80, 80));
        // 4800 - 120 = 4680 -> 312; 3600 - 360 = 3240 -> 216.
        auto* client = ControlWidget<QLineEdit>(view, "Text1")->parentWidget();
        EXPECT_EQ(client->size(), QSize(312, 216));
        EXPECT_FALSE(view.windowIcon().isNull());
    });
}

TEST(WindowRenderingTest, ClientAreaGrowsToHoldEveryControlInTheWindow) {
    SampleForm form;
    // By its own size the client area would be (3000 - 120) / 15 = 192 by (1500 - 360) / 15 = 76
    // pixels, too small for the controls in both directions.
    form.Move(1200, 1200, 3000, 1500);
    WhileShown(form, [&](QDialog& view) {
        auto* client = ControlWidget<QLineEdit>(view, "Text1")->parentWidget();
        // The check box ends at 2000 + 1200 twips (213 px), the list at
        // 960 + 1200 (144 px); 8 pixels of margin beyond.
        EXPECT_EQ(client->size(), QSize(221, 152));
    });
}

TEST(WindowRenderingTest, MenuBarShowsTheFormMenus) {
    MenuForm form;
    WhileShown(form, [&](QDialog& view) {
        auto* bar = view.findChild<QMenuBar*>();
        ASSERT_NE(bar, nullptr);
        // The four items belong to the one menu, so the bar itself has a single action.
        ASSERT_EQ(bar->actions().size(), 1);
        EXPECT_EQ(bar->actions().front()->text(), "&Setup");
        auto* client = ControlWidget<QPushButton>(view, "Command1")->parentWidget();
        // 2835 - 660 = 2175 twips -> 145 pixels below the bar.
        EXPECT_EQ(client->height(), 145);
        // The controls' area must begin below the bar, or the bar would cover its top.
        EXPECT_GE(client->y(), bar->height());
    });
}

TEST(WindowRenderingTest, ProgramChangesShowInTheWidgets) {
    SampleForm form;
    WhileShown(form, [&](QDialog& view) {
        form.label.SetCaption("Menu Count: 3");
        form.list.AddItem("beta");
        form.list.AddItem("alpha");
        form.ok.SetCaption("&Save");
        form.check.SetChecked(true);
        form.name.SetText("a much longer text than five");
        // Changes to the model reach the widgets through posted events. This delivers them at
        // once; without it the checks below would still see the old state.
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(ControlWidget<QLabel>(view, "Label1")->text(), "Menu Count: 3");
        auto* list = ControlWidget<QListWidget>(view, "List1");
        ASSERT_EQ(list->count(), 2);
        // The rows keep the order of adding: "beta" stays before "alpha".
        EXPECT_EQ(list->item(0)->text(), "beta");
        EXPECT_EQ(list->item(1)->text(), "alpha");
        EXPECT_EQ(ControlWidget<QPushButton>(view, "Command1")->text(), "&Save");
        EXPECT_TRUE(ControlWidget<QCheckBox>(view, "Check1")->isChecked());
        // The limit is the user's; what the program sets shows whole.
        EXPECT_EQ(ControlWidget<QLineEdit>(view, "Text1")->text(), "a much longer text than five");
    });
}

TEST(WindowRenderingTest, ListChangesInTheMiddleKeepTheOtherRows) {
    SampleForm form;
    for (const char* text : {"a", "b", "c", "d"}) {
        form.list.AddItem(text);
    }
    WhileShown(form, [&](QDialog& view) {
        auto* list = ControlWidget<QListWidget>(view, "List1");
        // The item pointers are kept to show that the rows are the same objects afterwards, not
        // merely equal texts. A list rebuilt from scratch would fail here.
        QListWidgetItem* first = list->item(0);
        QListWidgetItem* last = list->item(3);
        form.list.RemoveItem(1);
        QCoreApplication::sendPostedEvents();
        ASSERT_EQ(list->count(), 3);
        EXPECT_EQ(list->item(1)->text(), "c");
        EXPECT_EQ(list->item(0), first);
        // With "b" removed, the rows are a, c, d, so the item that was in row 3 is now in row 2.
        EXPECT_EQ(list->item(2), last);
        // Clearing destroys the items, so the two pointers must not be used from here on.
        form.list.Clear();
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(list->count(), 0);
    });
}

TEST(WindowRenderingTest, ManyProgramChangesAreShownTogetherOnce) {
    SampleForm form;
    WhileShown(form, [&](QDialog& view) {
        auto* list = ControlWidget<QListWidget>(view, "List1");
        int resets = 0;
        int inserts = 0;
        // Connected once the window is shown, so that only the changes made below are counted.
        QObject::connect(list->model(), &QAbstractItemModel::rowsInserted, [&] { ++inserts; });
        QObject::connect(list->model(), &QAbstractItemModel::modelReset, [&] { ++resets; });
        for (int item = 0; item < 10000; ++item) {
            form.list.AddItem("entry " + std::to_string(item));
        }
        // Nothing is shown until the event loop turns...
        EXPECT_EQ(list->count(), 0);
        QCoreApplication::sendPostedEvents();
        // ...and then all at once.
        ASSERT_EQ(list->count(), 10000);
        EXPECT_EQ(list->item(9999)->text(), "entry 9999");
        // The 10000 rows arrive as one insertion, so the view is told once. Inserting row by row
        // would count 10000, and filling by a reset would show in the other counter.
        EXPECT_EQ(inserts, 1);
        EXPECT_EQ(resets, 0);
    });
}

TEST(WindowRenderingTest, ModelSelectionShowsInTheList) {
    SampleForm form;
    form.list.AddItem("one");
    form.list.AddItem("two");
    form.list.AddItem("three");
    WhileShown(form, [&](QDialog& view) {
        auto* list = ControlWidget<QListWidget>(view, "List1");
        // The index is set while the window is shown, so the selection has to travel as a change
        // and not with the first fill.
        form.list.SetListIndex(2);
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(list->currentRow(), 2);
        EXPECT_TRUE(list->item(2)->isSelected());
        // Deselected by the program: still current, no longer selected.
        form.list.SetSelected(2, false);
        QCoreApplication::sendPostedEvents();
        // Current row and selection are separate in Qt, so both are checked: row 2 stays current
        // while the selection is empty.
        EXPECT_EQ(list->currentRow(), 2);
        EXPECT_TRUE(list->selectedItems().isEmpty());
    });
}

TEST(WindowRenderingTest, InvisibleAndDisabledControlsShowSo) {
    SampleForm form;
    // Set before the window is shown, which tests the initial state; the later SetVisible tests a
    // change to a window already open.
    form.check.SetVisible(false);
    form.ok.SetEnabled(false);
    WhileShown(form, [&](QDialog& view) {
        EXPECT_FALSE(ControlWidget<QCheckBox>(view, "Check1")->isVisible());
        EXPECT_FALSE(ControlWidget<QPushButton>(view, "Command1")->isEnabled());
        form.check.SetVisible(true);
        QCoreApplication::sendPostedEvents();
        // isVisible is true only if the parents are visible too, so this has to be asked while the
        // view is on the screen.
        EXPECT_TRUE(ControlWidget<QCheckBox>(view, "Check1")->isVisible());
    });
}

TEST(WindowRenderingTest, FontsFollowTheWindowUnlessTheControlHasItsOwn) {
    SampleForm form;
    // The list has no font of its own and must take this one, while the button and the label keep
    // theirs.
    form.SetWindowFont({"Arial", 9, false});
    form.ok.SetFont({"MS Sans Serif", 8.25, false});
    form.label.SetFont({"Times New Roman", 12, true});
    WhileShown(form, [&](QDialog& view) {
        const QFont list = ControlWidget<QListWidget>(view, "List1")->font();
        // QFont::family gives the family that was asked for, not the one the system found. Arial
        // must therefore already have been replaced by name when the widget got its font.
        EXPECT_EQ(list.family(), "Liberation Sans");
        EXPECT_DOUBLE_EQ(list.pointSizeF(), 9);
        // A size of 8.25 points must survive as a fraction; a whole point size would lose the
        // quarter.
        EXPECT_DOUBLE_EQ(ControlWidget<QPushButton>(view, "Command1")->font().pointSizeF(), 8.25);
        const QFont label = ControlWidget<QLabel>(view, "Label1")->font();
        EXPECT_EQ(label.family(), "Liberation Serif");
        EXPECT_TRUE(label.bold());
    });
}

TEST(WindowRenderingTest, AutoSizedLabelFitsItsText) {
    SampleForm form;
    form.label.SetAutoSize(true);
    form.label.SetCaption("Short");
    WhileShown(form, [&](QDialog& view) {
        auto* label = ControlWidget<QLabel>(view, "Label1");
        // Remembered before the change, as the label is resized in place. Only the growth is
        // compared, since exact widths depend on the font.
        const int shortWidth = label->width();
        EXPECT_EQ(label->size(), label->sizeHint());
        form.label.SetCaption("A considerably longer caption");
        QCoreApplication::sendPostedEvents();
        EXPECT_GT(label->width(), shortWidth);
        // Growing must not move the label: 240 / 15 = 16 and 120 / 15 = 8.
        EXPECT_EQ(label->pos(), QPoint(16, 8));
    });
}

TEST(WindowRenderingTest, BorderedLabelIsASunkenRuleAndCaptionsArePlain) {
    SampleForm form;
    form.label.SetBorderSingle(true);
    form.label.SetCaption("<b>Tom & Jerry</b>");
    WhileShown(form, [&](QDialog& view) {
        auto* label = ControlWidget<QLabel>(view, "Label1");
        EXPECT_EQ(label->frameShape(), QFrame::Panel);
        EXPECT_EQ(label->frameShadow(), QFrame::Sunken);
        // With automatic format detection Qt could read this caption as rich text and show it
        // bold, without its tags.
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
    });
}

TEST(WindowRenderingTest, ColoursGoToThePalette) {
    SampleForm form;
    form.label.SetForeColor({0, 0, 128});
    form.label.SetBackColor({255, 255, 0});
    WhileShown(form, [&](QDialog& view) {
        auto* label = ControlWidget<QLabel>(view, "Label1");
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0, 0, 128));
        EXPECT_EQ(label->palette().color(QPalette::Window), QColor(255, 255, 0));
        // Qt paints a label's window colour only if the background is filled, so the palette entry
        // alone would not show. Making the label transparent turns the filling off.
        EXPECT_TRUE(label->autoFillBackground());
        form.label.SetTransparent(true);
        QCoreApplication::sendPostedEvents();
        EXPECT_FALSE(label->autoFillBackground());
    });
}

TEST(WindowRenderingTest, HourglassPointerShowsOnTheWindow) {
    SampleForm form;
    WhileShown(form, [&](QDialog& view) {
        // The starting shape is checked first, so that the hourglass seen later must come from
        // SetPointer.
        EXPECT_NE(view.cursor().shape(), Qt::WaitCursor);
        form.SetPointer(ui::MousePointer::Hourglass);
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(view.cursor().shape(), Qt::WaitCursor);
        form.SetPointer(ui::MousePointer::Default);
        QCoreApplication::sendPostedEvents();
        EXPECT_NE(view.cursor().shape(), Qt::WaitCursor);
    });
}

TEST(WindowRenderingTest, ProgramMovesTheWindowAndUserMovesTheModel) {
    SampleForm form;
    WhileShown(form, [&](QDialog& view) {
        form.Move(3000, 1500);
        QCoreApplication::sendPostedEvents();
        // From model to window: 3000 / 15 = 200 and 1500 / 15 = 100.
        EXPECT_EQ(view.pos(), QPoint(200, 100));
        // Moving the view itself stands for the user's drag. It is converted back to twips: 300 *
        // 15 = 4500 and 150 * 15 = 2250. The model may learn of it only when the event loop runs,
        // hence the wait.
        view.move(300, 150);
        EXPECT_TRUE(WaitUntil([&] { return form.Left() == 4500; }));
        EXPECT_DOUBLE_EQ(form.Top(), 2250);
    });
}

// Neither coordinate is a multiple of 15: 5347 / 15 is about 356.47 and 4342 / 15 about 289.47.
// Converting the shown pixels back would give 5340 and 4335, so the model must not take over the
// place reported when the window is shown.
TEST(WindowRenderingTest, ShowingTheWindowKeepsTheModelsExactPlace) {
    SampleForm form;
    form.Move(5347, 4342);
    WhileShown(form, [&](QDialog& view) {
        EXPECT_EQ(view.pos(), QPoint(356, 289));
        // Gives move events left over from showing the window a chance to arrive before the model
        // is checked.
        QCoreApplication::processEvents();
        EXPECT_DOUBLE_EQ(form.Left(), 5347);
        EXPECT_DOUBLE_EQ(form.Top(), 4342);
    });
}

struct FrameCase {
    ui::FrameStyle frame;
    bool closeButton;
    // One value for two buttons: false requires that both are missing, true would be met by
    // either.
    bool minMax;
};

void PrintTo(const FrameCase& c, std::ostream* out) {
    *out << "Frame" + std::to_string(static_cast<int>(c.frame));
}

class FrameFlagsTest : public testing::TestWithParam<FrameCase> {};

TEST_P(FrameFlagsTest, FrameStyleGivesTheBoxes) {
    // Needs no window, as the flags follow from the frame style alone.
    const Qt::WindowFlags flags = desktop::qt::FlagsFor(GetParam().frame);
    EXPECT_EQ(flags.testFlag(Qt::WindowCloseButtonHint), GetParam().closeButton);
    EXPECT_EQ(flags.testFlag(Qt::WindowMinimizeButtonHint) ||
                  flags.testFlag(Qt::WindowMaximizeButtonHint),
              GetParam().minMax);
}

INSTANTIATE_TEST_SUITE_P(Frames, FrameFlagsTest,
                         testing::Values(FrameCase{.frame = ui::FrameStyle::FixedDialog,
                                                   .closeButton = true,
                                                   .minMax = false},
                                         FrameCase{.frame = ui::FrameStyle::FixedDialogNoControlBox,
                                                   .closeButton = false,
                                                   .minMax = false}),
                         [](const auto& caseInfo) {
                             const auto& c = caseInfo.param;
                             // The number of the enum value keeps the names unique as long as each
                             // style has one row.
                             return "Frame" + std::to_string(static_cast<int>(c.frame));
                         });

TEST(FrameFlagsTest, FixedDialogCannotBeResized) {
    SampleForm form;
    WhileShown(form, [&](QDialog& view) {
        // Qt has no separate switch for a fixed size on a widget; equal minimum and maximum sizes
        // leave no room to resize.
        EXPECT_EQ(view.minimumSize(), view.maximumSize());
        EXPECT_TRUE(view.windowFlags().testFlag(Qt::Dialog));
    });
}

}  // namespace
}  // namespace qt_tests
