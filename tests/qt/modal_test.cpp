/*
 * Checks how modal display follows the window model: ShowModal blocks while the form is loaded,
 * and unloading the form, from a timer, a button or the close box, ends it. As the call blocks,
 * each test queues its actions with a zero timer or uses WhileShown, and they run in the event
 * loop of the display. Nested displays and the end of the program are covered too.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "desktop/qt/window_view.h"
#include "qt_test_support.h"
#include "sample_form.h"

namespace qt_tests {
namespace {

int VisibleViewsNamed(const QString& name) {
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        count += widget->objectName() == name && widget->isVisible() ? 1 : 0;
    }
    return count;
}

TEST(ModalTest, ShowModalReturnsWhenTheModelUnloadsFromATimer) {
    SampleForm form;
    bool shownMeanwhile = false;
    // Queued before ShowModal, this runs once the display's event loop turns, when the view should
    // already be visible.
    QTimer::singleShot(0, [&] {
        shownMeanwhile = VisibleTopLevel("SampleForm") != nullptr;
        form.Unload();
    });
    TestDesktop().ShowModal(form);
    EXPECT_TRUE(shownMeanwhile);
    EXPECT_FALSE(form.Loaded());
    EXPECT_EQ(VisibleViewsNamed("SampleForm"), 0);
    // Goes further than the check above: the view must be gone from the list of top-level widgets,
    // not merely hidden.
    const QWidgetList windows = QApplication::topLevelWidgets();
    EXPECT_EQ(std::count_if(windows.begin(), windows.end(),
                            [](QWidget* widget) { return widget->objectName() == "SampleForm"; }),
              0);
}

TEST(ModalTest, AnUnloadedWindowIsNotShownAgain) {
    SampleForm form;
    form.Unload();
    bool shown = false;
    QTimer::singleShot(0, [&] { shown = VisibleTopLevel("SampleForm") != nullptr; });
    TestDesktop().ShowModal(form);
    // ShowModal may return without running any events, so the timer gets its turn here, while the
    // locals it refers to still exist.
    QCoreApplication::processEvents();
    EXPECT_FALSE(shown);
}

TEST(ModalTest, AButtonThatUnloadsItsWindowEndsTheDisplay) {
    SampleForm form;
    // The form is unloaded from inside the click of its own button, while Qt is still delivering
    // that click.
    form.ok.Click.Connect([&] { form.Unload(); });
    QTimer::singleShot(0, [&] {
        auto* view = qobject_cast<QDialog*>(VisibleTopLevel("SampleForm"));
        ASSERT_NE(view, nullptr);
        QTest::mouseClick(ControlWidget<QPushButton>(*view, "Command1"), Qt::LeftButton);
    });
    TestDesktop().ShowModal(form);
    EXPECT_FALSE(form.Loaded());
}

TEST(ModalTest, TheCloseBoxAsksTheModelWhichUnloads) {
    SampleForm form;
    int unloads = 0;
    bool visibleWhenAsked = false;
    form.UnloadEvent.Connect([&] {
        ++unloads;
        visibleWhenAsked = VisibleTopLevel("SampleForm") != nullptr;
    });
    // Closing the view does not bypass the model: UnloadEvent has to fire exactly once, with the
    // view still on the screen.
    QTimer::singleShot(0, [&] { VisibleTopLevel("SampleForm")->close(); });
    TestDesktop().ShowModal(form);
    EXPECT_EQ(unloads, 1);
    EXPECT_TRUE(visibleWhenAsked);
    EXPECT_FALSE(form.Loaded());
}

TEST(ModalTest, ADialogOverAWindowIsModalOverIt) {
    SampleForm below;
    MenuForm above;
    WhileShown(below, [&](QDialog& belowView) {
        WhileShown(above, [&](QDialog& aboveView) {
            EXPECT_EQ(QApplication::activeModalWidget(), &aboveView);
            EXPECT_EQ(aboveView.parentWidget(), &belowView);
            EXPECT_EQ(aboveView.windowModality(), Qt::ApplicationModal);
            EXPECT_TRUE(belowView.isVisible());
        });
        // The inner WhileShown has unloaded the upper form by now, and modality has to fall back
        // to the lower view.
        EXPECT_FALSE(above.Loaded());
        EXPECT_TRUE(belowView.isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), &belowView);
    });
}

TEST(ModalTest, UnloadingTheLowerWindowHidesItAtOnce) {
    SampleForm below;
    MenuForm above;
    WhileShown(below, [&](QDialog& belowView) {
        WhileShown(above, [&](QDialog&) {
            // The upper display is still running here, so the lower view must hide without waiting
            // for its own ShowModal to return. WhileShown later unloads this form a second time.
            below.Unload();
            EXPECT_FALSE(belowView.isVisible());
        });
    });
    EXPECT_FALSE(below.Loaded());
}

// Ending the program cannot be undone, so these run in a child process, which
// leaves at once with its verdict as the exit code.
class EndProgramTest : public testing::Test {
protected:
    // The threadsafe style starts the test program anew for the child instead of going on in a
    // bare fork, so Qt is set up afresh there.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// The exit code tells where the child ended: 0 when the upper ShowModal returned with its form
// still loaded, 2 when that form was unloaded, 3 when the lower ShowModal returned first.
TEST_F(EndProgramTest, EndsEveryNestedDisplayAndTheEventLoop) {
    EXPECT_EXIT(
        {
            SampleForm below;
            MenuForm above;
            QTimer::singleShot(0, [&] {
                QTimer::singleShot(0, [] { TestDesktop().EndProgram(); });
                TestDesktop().ShowModal(above);
                std::_Exit(above.Loaded() ? 0 : 2);
            });
            TestDesktop().ShowModal(below);
            std::_Exit(3);
        },
        testing::ExitedWithCode(0), "");
}

// The queued timer would set shown if any of the calls after EndProgram still ran events. Code 4
// means that it did, or that a popup stayed open.
TEST_F(EndProgramTest, NothingRunsOrShowsAfterTheEnd) {
    EXPECT_EXIT(
        {
            TestDesktop().EndProgram();
            SampleForm form;
            bool shown = false;
            QTimer::singleShot(0, [&] { shown = true; });
            TestDesktop().ShowModal(form);
            TestDesktop().RunEventLoop();
            TestDesktop().Sleep(10);
            ui::Menu menu("mnuFile", "File");
            menu.CreateItem(0, "Item");
            TestDesktop().PopupMenu(form, menu, ui::PopupFlags::None, std::nullopt);
            std::_Exit(!shown && QApplication::activePopupWidget() == nullptr ? 0 : 4);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace qt_tests
