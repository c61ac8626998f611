/*
 * Shows message boxes through the desktop and checks the answer that comes back, and the text,
 * icon and modality of the box. ShowMessage returns only after the box is closed, so each test
 * first arms WhenMessageBoxOpens, whose callback inspects the box and presses a button or key. The
 * answer cases are tables of style, button and expected answer.
 */
#include <gtest/gtest.h>

#include "tests/support/case_names.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QTest>

#include "qt_test_support.h"
#include "ui/message_box.h"

namespace qt_tests {
namespace {

struct AnswerCase {
    ui::MessageStyle style;
    QMessageBox::StandardButton pressed;
    ui::MessageAnswer answer;
};

void PrintTo(const AnswerCase& c, std::ostream* out) {
    *out << "Style" + std::to_string(static_cast<int>(c.style)) + "Pressed" +
                std::to_string(static_cast<int>(c.pressed));
}

class MessageBoxAnswerTest : public testing::TestWithParam<AnswerCase> {};

TEST_P(MessageBoxAnswerTest, ThePressedButtonIsTheAnswer) {
    WhenMessageBoxOpens([&](QMessageBox& box) {
        // The lookup gives null when the box has no such button, so a style with the wrong set of
        // buttons fails on the next line.
        QAbstractButton* button = box.button(GetParam().pressed);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    });
    EXPECT_EQ(TestDesktop().ShowMessage("Exit Clipmaven?", GetParam().style, "Clipmaven"),
              GetParam().answer);
}

INSTANTIATE_TEST_SUITE_P(
    Styles, MessageBoxAnswerTest,
    testing::Values(
        AnswerCase{ui::MessageStyle::QuestionYesNo, QMessageBox::Yes, ui::MessageAnswer::Yes},
        AnswerCase{ui::MessageStyle::QuestionYesNo, QMessageBox::No, ui::MessageAnswer::No},
        AnswerCase{ui::MessageStyle::Exclamation, QMessageBox::Ok, ui::MessageAnswer::Ok},
        AnswerCase{ui::MessageStyle::Information, QMessageBox::Ok, ui::MessageAnswer::Ok},
        AnswerCase{ui::MessageStyle::CriticalSystemModal, QMessageBox::Ok, ui::MessageAnswer::Ok}),
    [](const auto& caseInfo) {
        const auto& c = caseInfo.param;
        // Both numbers are needed for a unique name: the two QuestionYesNo cases share the style
        // and differ only in the button.
        return "Style" + std::to_string(static_cast<int>(c.style)) + "Pressed" +
               std::to_string(static_cast<int>(c.pressed));
    });

class MessageBoxEnterTest : public testing::TestWithParam<AnswerCase> {};

TEST_P(MessageBoxEnterTest, EnterPressesTheFirstButton) {
    // The key goes to the box and not to a button, so the box itself decides which button Enter
    // presses. The case's pressed field only serves the test name here.
    WhenMessageBoxOpens([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); });
    EXPECT_EQ(TestDesktop().ShowMessage("Question", GetParam().style, "Clipmaven"),
              GetParam().answer);
}

INSTANTIATE_TEST_SUITE_P(Styles, MessageBoxEnterTest,
                         testing::Values(AnswerCase{ui::MessageStyle::QuestionYesNo,
                                                    QMessageBox::Yes, ui::MessageAnswer::Yes},
                                         AnswerCase{ui::MessageStyle::Exclamation, QMessageBox::Ok,
                                                    ui::MessageAnswer::Ok}),
                         [](const auto& caseInfo) {
                             const auto& c = caseInfo.param;
                             return "Style" + std::to_string(static_cast<int>(c.style)) +
                                    "Pressed" + std::to_string(static_cast<int>(c.pressed));
                         });

TEST(MessageBoxTest, ShowsTextAndTitleExactlyWithTheStylesIcon) {
    // The backslashes and the tags must come through unchanged. Shown as rich text, the B tags
    // would vanish and turn the name bold.
    const std::string text = "C:\\TEXTS\\<B>LETTER</B>.TXT is not a valid text file.";
    QString shownText;
    QString shownTitle;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Starts with a value other than the expected one, so the check cannot pass unless the
    // callback has read the box.
    Qt::TextFormat format = Qt::AutoText;
    WhenMessageBoxOpens([&](QMessageBox& box) {
        shownText = box.text();
        shownTitle = box.windowTitle();
        icon = box.icon();
        format = box.textFormat();
        // ShowMessage waits for an answer, so the box has to be answered once its state is copied.
        box.button(QMessageBox::Ok)->click();
    });
    TestDesktop().ShowMessage(text, ui::MessageStyle::Exclamation, "Clipmaven Setup");
    EXPECT_EQ(shownText.toStdString(), text);
    EXPECT_EQ(shownTitle, "Clipmaven Setup");
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_EQ(format, Qt::PlainText);
}

TEST(MessageBoxTest, SystemModalStaysOnTopOfEverything) {
    bool onTop = false;
    Qt::WindowModality modality = Qt::NonModal;
    WhenMessageBoxOpens([&](QMessageBox& box) {
        // System modal is made of two things here: a window flag that keeps the box above other
        // windows, and modality over the whole application.
        onTop = box.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        modality = box.windowModality();
        box.button(QMessageBox::Ok)->click();
    });
    TestDesktop().ShowMessage("Clipmaven is already running!",
                              ui::MessageStyle::CriticalSystemModal, "Clipmaven");
    EXPECT_TRUE(onTop);
    EXPECT_EQ(modality, Qt::ApplicationModal);
}

}  // namespace
}  // namespace qt_tests
