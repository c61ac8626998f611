/*
 * Drives the sample form through its real Qt widgets and checks that the form's model follows, and
 * the other way round. WhileShown passes the dialog to a test body, which finds widgets by object
 * name, sends them mouse and key events, and compares the model with the counters of CountedForm.
 * Some tests deliver posted events before they look, so that updates still in the event queue have
 * taken place. Counters are set back to zero after set-up steps that could have raised events
 * themselves.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <vector>

#include "qt_test_support.h"
#include "sample_form.h"

namespace qt_tests {
namespace {

// The sample form with its events counted.
class CountedForm : public SampleForm {
public:
    // Each handler just counts or records, so a test can tell one event from none or from two. The
    // three rows give the list tests the valid indexes 0 to 2.
    CountedForm() {
        ok.Click.Connect([this] { ++okClicks; });
        cancel.Click.Connect([this] { ++cancelClicks; });
        check.Click.Connect([this] { ++checkClicks; });
        name.Change.Connect([this] { ++nameChanges; });
        name.GotFocus.Connect([this] { ++nameFocus; });
        list.Click.Connect([this] { ++listClicks; });
        list.DblClick.Connect([this] { ++listDoubleClicks; });
        list.MouseDown.Connect([this](ui::MouseButton button) { listPresses.push_back(button); });
        for (const char* text : {"one", "two", "three"}) {
            list.AddItem(text);
        }
    }

    int okClicks = 0;
    int cancelClicks = 0;
    int checkClicks = 0;
    int nameChanges = 0;
    int nameFocus = 0;
    int listClicks = 0;
    int listDoubleClicks = 0;
    // Keeps the buttons in order of arrival, so one comparison checks both how many presses came
    // and which buttons they were.
    std::vector<ui::MouseButton> listPresses;
};

// The rectangle is in the coordinates of the list's viewport, so the mouse events must go to the
// viewport and not to the list widget. The row must exist, and the position is valid only for the
// current layout and scroll position.
QPoint RowCentre(QListWidget& list, int row) {
    return list.visualItemRect(list.item(row)).center();
}

TEST(ControlInputTest, ClickOnAButtonRunsItsHandler) {
    CountedForm form;
    WhileShown(form, [&](QDialog& view) {
        QTest::mouseClick(ControlWidget<QPushButton>(view, "Command1"), Qt::LeftButton);
        EXPECT_EQ(form.okClicks, 1);
        EXPECT_EQ(form.cancelClicks, 0);
    });
}

// The button is disabled in the model before the form is shown, so the test also covers the state
// being carried over to the new widget.
TEST(ControlInputTest, ClickOnADisabledButtonDoesNothing) {
    CountedForm form;
    form.ok.SetEnabled(false);
    WhileShown(form, [&](QDialog& view) {
        QTest::mouseClick(ControlWidget<QPushButton>(view, "Command1"), Qt::LeftButton);
        EXPECT_EQ(form.okClicks, 0);
    });
}

TEST(ControlInputTest, TypedTextReachesTheModel) {
    CountedForm form;
    WhileShown(form, [&](QDialog& view) {
        QTest::keyClicks(ControlWidget<QLineEdit>(view, "Text1"), "abc");
        EXPECT_EQ(form.name.Text(), "abc");
        // Each of the three keys raises its own Change. The caret ends up behind the third
        // character with nothing selected.
        EXPECT_EQ(form.nameChanges, 3);
        EXPECT_EQ(form.name.SelStart(), 3);
        EXPECT_EQ(form.name.SelLength(), 0);
    });
}

// The sample form's text box takes five characters. Of the eight keys typed, f, g and h are
// refused, and they raise no Change either, so the count stays at five.
TEST(ControlInputTest, MaxLengthRefusesFurtherCharacters) {
    CountedForm form;
    WhileShown(form, [&](QDialog& view) {
        auto* name = ControlWidget<QLineEdit>(view, "Text1");
        QTest::keyClicks(name, "abcdefgh");
        EXPECT_EQ(form.name.Text(), "abcde");
        EXPECT_EQ(name->text(), "abcde");
        EXPECT_EQ(form.nameChanges, 5);
    });
}

TEST(ControlInputTest, MaxLengthCountsCharactersNotUtf16Units) {
    CountedForm form;
    WhileShown(form, [&](QDialog& view) {
        auto* name = ControlWidget<QLineEdit>(view, "Text1");
        // Four characters beyond the Basic Multilingual Plane are eight UTF-16
        // units, yet within the limit of five characters.
        const QString faces =
            QString::fromUtf8("\xF0\x9F\x98\x80\xF0\x9F\x98\x81\xF0\x9F\x98\x82\xF0\x9F\x98\x83");
        name->insert(faces);
        EXPECT_EQ(form.name.Text(), faces.toStdString());
        // The four faces leave room for one more character: x is taken and y refused, giving five
        // characters but nine UTF-16 units. A limit counted in units would already have cut the
        // faces.
        QTest::keyClicks(name, "xy");
        EXPECT_EQ(ui::CharacterCount(form.name.Text()), 5);
    });
}

// The limit applies to typing and not to text set by the program, so these 16 characters stay
// although the limit is five.
TEST(ControlInputTest, ProgramTextBeyondTheLimitStaysAndTypingIsRefused) {
    CountedForm form;
    form.name.SetText("longer than five");
    WhileShown(form, [&](QDialog& view) {
        auto* name = ControlWidget<QLineEdit>(view, "Text1");
        EXPECT_EQ(name->text(), "longer than five");
        name->setFocus();
        // Moves the caret to the end and drops any selection. With text selected, the key would
        // replace it and so shorten the text, which is a different case from adding to it.
        name->end(false);
        QTest::keyClick(name, Qt::Key_X);
        EXPECT_EQ(form.name.Text(), "longer than five");
        EXPECT_EQ(name->text(), "longer than five");
    });
}

TEST(ControlInputTest, ProgramSelectionShowsInTheTextBox) {
    CountedForm form;
    form.name.SetMaxLength(0);
    WhileShown(form, [&](QDialog& view) {
        auto* name = ControlWidget<QLineEdit>(view, "Text1");
        // The literal is split because a hex escape takes in every hex digit that follows, and b,
        // c and d are hex digits.
        form.name.SetText(QString::fromUtf8("a\xF0\x9F\x98\x80"
                                            "bcd")
                              .toStdString());
        // Model positions count characters: start 1 and length 2 cover the face and b. In the
        // widget the same stretch is three UTF-16 units, so the positions have to be converted.
        form.name.Select(1, 2);
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(name->selectedText(), QString::fromUtf8("\xF0\x9F\x98\x80"
                                                          "b"));
        form.name.SelectAll();
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(name->selectedText(), name->text());
        // The whole text is a, the face, b, c and d: five characters, though six UTF-16 units.
        EXPECT_EQ(form.name.SelLength(), 5);
    });
}

TEST(ControlInputTest, SelectionInTheWidgetReachesTheModel) {
    CountedForm form;
    form.name.SetText("hello");
    WhileShown(form, [&](QDialog& view) {
        // Selects "ell". The model is read straight afterwards without running events, so the
        // widget has to report the change at once.
        ControlWidget<QLineEdit>(view, "Text1")->setSelection(1, 3);
        EXPECT_EQ(form.name.SelStart(), 1);
        EXPECT_EQ(form.name.SelLength(), 3);
    });
}

TEST(ControlInputTest, LeftClickOnAListItemMakesItCurrent) {
    CountedForm form;
    WhileShown(form, [&](QDialog& view) {
        auto* list = ControlWidget<QListWidget>(view, "List1");
        // One click must give one press and one Click, with the model and the widget agreeing on
        // row 1.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowCentre(*list, 1));
        EXPECT_EQ(form.list.ListIndex(), 1);
        EXPECT_TRUE(form.list.Selected(1));
        EXPECT_EQ(form.listClicks, 1);
        EXPECT_EQ(form.listPresses, std::vector<ui::MouseButton>{ui::MouseButton::Left});
        EXPECT_EQ(list->currentRow(), 1);
    });
}

TEST(ControlInputTest, RightPressOnTheListReportsTheButtonAndKeepsTheSelection) {
    CountedForm form;
    form.list.SetListIndex(0);
    // Choosing the row from the program may count as a click, so the counter starts again before
    // the user's action.
    form.listClicks = 0;
    WhileShown(form, [&](QDialog& view) {
        auto* list = ControlWidget<QListWidget>(view, "List1");
        // The press lands on row 2 while row 0 is selected. The button is reported, but neither
        // the model's index nor the widget's selection may move, though a list widget would by
        // itself select the pressed row.
        QTest::mousePress(list->viewport(), Qt::RightButton, {}, RowCentre(*list, 2));
        QTest::mouseRelease(list->viewport(), Qt::RightButton, {}, RowCentre(*list, 2));
        EXPECT_EQ(form.listPresses, std::vector<ui::MouseButton>{ui::MouseButton::Right});
        EXPECT_EQ(form.list.ListIndex(), 0);
        EXPECT_EQ(form.listClicks, 0);
        EXPECT_EQ(list->currentRow(), 0);
        ASSERT_EQ(list->selectedItems().size(), 1);
        EXPECT_EQ(list->selectedItems().front(), list->item(0));
    });
}

TEST(ControlInputTest, RightPressHandlerThatDeselectsShowsNoSelection) {
    CountedForm form;
    form.list.SetListIndex(1);
    // The handler changes the selection while the press is still being handled. The index check
    // keeps it from deselecting when no row is chosen.
    form.list.MouseDown.Connect([&](ui::MouseButton button) {
        if (button == ui::MouseButton::Right && form.list.ListIndex() >= 0) {
            form.list.SetSelected(form.list.ListIndex(), false);
        }
    });
    WhileShown(form, [&](QDialog& view) {
        auto* list = ControlWidget<QListWidget>(view, "List1");
        QTest::mousePress(list->viewport(), Qt::RightButton, {}, RowCentre(*list, 0));
        QCoreApplication::sendPostedEvents();
        // Row 1 was selected and row 0 pressed. Neither may show as selected afterwards: the old
        // row was deselected by the handler, and the right press must not select the new one.
        EXPECT_TRUE(list->selectedItems().isEmpty());
        EXPECT_FALSE(form.list.Selected(1));
    });
}

TEST(ControlInputTest, DoubleClickOnAListItemRaisesDblClick) {
    CountedForm form;
    WhileShown(form, [&](QDialog& view) {
        auto* list = ControlWidget<QListWidget>(view, "List1");
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, RowCentre(*list, 2));
        EXPECT_EQ(form.listDoubleClicks, 1);
        EXPECT_EQ(form.list.ListIndex(), 2);
    });
}

TEST(ControlInputTest, ArrowKeysMoveTheCurrentItem) {
    CountedForm form;
    form.list.SetListIndex(0);
    form.listClicks = 0;
    WhileShown(form, [&](QDialog& view) {
        auto* list = ControlWidget<QListWidget>(view, "List1");
        QTest::keyClick(list, Qt::Key_Down);
        EXPECT_EQ(form.list.ListIndex(), 1);
        // A move by keyboard raises Click just as a mouse click does.
        EXPECT_EQ(form.listClicks, 1);
    });
}

TEST(ControlInputTest, EnterPressesTheDefaultButtonAndEscTheCancelButton) {
    CountedForm form;
    WhileShown(form, [&](QDialog& view) {
        auto* name = ControlWidget<QLineEdit>(view, "Text1");
        // The key goes to the text box, yet the default button is pressed: Enter is handled for
        // the whole form.
        QTest::keyClick(name, Qt::Key_Return);
        EXPECT_EQ(form.okClicks, 1);
        EXPECT_EQ(form.cancelClicks, 0);
        QTest::keyClick(ControlWidget<QListWidget>(view, "List1"), Qt::Key_Escape);
        EXPECT_EQ(form.cancelClicks, 1);
        EXPECT_EQ(form.okClicks, 1);
        // Escape only runs the cancel button's handler, which here does nothing but count. A plain
        // QDialog would close on Escape, so this checks that the form stays loaded.
        EXPECT_TRUE(form.Loaded());
    });
}

TEST(ControlInputTest, EnterOnAFocusedButtonPressesThatButton) {
    CountedForm form;
    WhileShown(form, [&](QDialog& view) {
        // The second button has the key, so it takes precedence over the default button, which
        // must not be pressed in addition.
        QTest::keyClick(ControlWidget<QPushButton>(view, "Command2"), Qt::Key_Return);
        EXPECT_EQ(form.cancelClicks, 1);
        EXPECT_EQ(form.okClicks, 0);
    });
}

TEST(ControlInputTest, EnterDoesNothingWhileTheDefaultButtonIsDisabled) {
    CountedForm form;
    form.ok.SetEnabled(false);
    int presses = 0;
    // Uses a counter of its own for the disabled button; it must stay at zero when Enter reaches
    // the form from the text box.
    form.ok.Click.Connect([&] { ++presses; });
    WhileShown(form, [&](QDialog& view) {
        QTest::keyClick(ControlWidget<QLineEdit>(view, "Text1"), Qt::Key_Return);
        EXPECT_EQ(presses, 0);
    });
}

TEST(ControlInputTest, CheckBoxClickChangesTheModelOnce) {
    CountedForm form;
    WhileShown(form, [&](QDialog& view) {
        QTest::mouseClick(ControlWidget<QCheckBox>(view, "Check1"), Qt::LeftButton);
        // Delivers any update sent back from the model to the check box, so that a second Click
        // caused by such an echo would be counted.
        QCoreApplication::sendPostedEvents();
        EXPECT_TRUE(form.check.Checked());
        EXPECT_EQ(form.checkClicks, 1);
    });
}

TEST(ControlInputTest, ProgramChangesDoNotComeBackAsUserActions) {
    CountedForm form;
    WhileShown(form, [&](QDialog&) {
        form.check.SetChecked(true);
        form.name.SetText("abc");
        form.list.SetListIndex(2);
        // The counters are cleared after the changes, so events raised directly by the setters do
        // not count. What processEvents could still add would be the widgets reporting the
        // program's changes back as if a user had made them.
        form.checkClicks = 0;
        form.nameChanges = 0;
        form.listClicks = 0;
        QCoreApplication::processEvents();
        EXPECT_EQ(form.checkClicks, 0);
        EXPECT_EQ(form.nameChanges, 0);
        EXPECT_EQ(form.listClicks, 0);
    });
}

TEST(ControlInputTest, FirstFocusableControlGetsTheFocusOnShow) {
    CountedForm form;
    WhileShown(form, [&](QDialog& view) {
        // Focus arrives only once the window system has activated the window, so the test waits
        // for it instead of checking at once.
        EXPECT_TRUE(WaitUntil([&] { return form.Focused() == &form.name; }));
        EXPECT_EQ(QApplication::focusWidget(), ControlWidget<QLineEdit>(view, "Text1"));
        EXPECT_EQ(form.nameFocus, 1);
    });
}

TEST(ControlInputTest, FocusFromTheProgramRaisesGotFocusOnce) {
    CountedForm form;
    // This handler raises the same counter as the one connected in CountedForm, so the count of
    // one expected below also relies on Connect replacing the earlier handler.
    form.name.GotFocus.Connect([&] {
        ++form.nameFocus;
        form.name.SelectAll();
    });
    form.name.SetText("hello");
    WhileShown(form, [&](QDialog& view) {
        auto* ok = ControlWidget<QPushButton>(view, "Command1");
        ASSERT_TRUE(WaitUntil([&] { return form.Focused() == &form.name; }));
        // The focus is first moved away and the counter cleared, so that SetFocus is a real change
        // and the focus gained on showing the form is not counted.
        ok->setFocus();
        ASSERT_TRUE(WaitUntil([&] { return form.Focused() == &form.ok; }));
        form.nameFocus = 0;
        form.SetFocus(form.name);
        QCoreApplication::processEvents();
        auto* name = ControlWidget<QLineEdit>(view, "Text1");
        EXPECT_TRUE(name->hasFocus());
        EXPECT_EQ(form.nameFocus, 1);
        // The handler's SelectAll must outlast the focus change, so the text is still selected
        // after the events have run.
        EXPECT_EQ(name->selectedText(), "hello");
    });
}

TEST(ControlInputTest, FocusWindowTakesTheFocusFromTheControls) {
    CountedForm form;
    WhileShown(form, [&](QDialog& view) {
        auto* name = ControlWidget<QLineEdit>(view, "Text1");
        ASSERT_TRUE(WaitUntil([&] { return name->hasFocus(); }));
        // Afterwards no control has the focus, in the widget or in the model, where Focused
        // returns null. The key below is therefore sent to the dialog itself.
        form.FocusWindow();
        EXPECT_FALSE(name->hasFocus());
        EXPECT_EQ(form.Focused(), nullptr);
        // Enter still presses the default button.
        QTest::keyClick(&view, Qt::Key_Return);
        EXPECT_EQ(form.okClicks, 1);
    });
}

}  // namespace
}  // namespace qt_tests
