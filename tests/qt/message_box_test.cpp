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
    int style;
    QMessageBox::StandardButton pressed;
    int answer;
};

void PrintTo(const AnswerCase& c, std::ostream* out) {
    *out << "Style" + std::to_string(c.style) + "Pressed" +
                std::to_string(static_cast<int>(c.pressed));
}

class MessageBoxAnswerTest : public testing::TestWithParam<AnswerCase> {};

TEST_P(MessageBoxAnswerTest, ThePressedButtonIsTheAnswer) {
    WhenMessageBoxOpens([&](QMessageBox& box) {
        QAbstractButton* button = box.button(GetParam().pressed);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    });
    EXPECT_EQ(TestDesktop().ShowMessage("Exit Clipmaven?", GetParam().style, "Clipmaven"),
              GetParam().answer);
}

INSTANTIATE_TEST_SUITE_P(
    Styles, MessageBoxAnswerTest,
    testing::Values(AnswerCase{ui::kStyleQuestionYesNo, QMessageBox::Yes, ui::kIdYes},
                    AnswerCase{ui::kStyleQuestionYesNo, QMessageBox::No, ui::kIdNo},
                    AnswerCase{ui::kStyleExclamation, QMessageBox::Ok, ui::kIdOk},
                    AnswerCase{ui::kStyleInformation, QMessageBox::Ok, ui::kIdOk},
                    AnswerCase{ui::kStyleCriticalSystemModal, QMessageBox::Ok, ui::kIdOk}),
    [](const auto& caseInfo) {
        const auto& c = caseInfo.param;
        return "Style" + std::to_string(c.style) + "Pressed" +
               std::to_string(static_cast<int>(c.pressed));
    });

class MessageBoxEnterTest : public testing::TestWithParam<AnswerCase> {};

TEST_P(MessageBoxEnterTest, EnterPressesTheFirstButton) {
    WhenMessageBoxOpens([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); });
    EXPECT_EQ(TestDesktop().ShowMessage("Question", GetParam().style, "Clipmaven"),
              GetParam().answer);
}

INSTANTIATE_TEST_SUITE_P(
    Styles, MessageBoxEnterTest,
    testing::Values(AnswerCase{ui::kStyleQuestionYesNo, QMessageBox::Yes, ui::kIdYes},
                    AnswerCase{ui::kStyleExclamation, QMessageBox::Ok, ui::kIdOk}),
    [](const auto& caseInfo) {
        const auto& c = caseInfo.param;
        return "Style" + std::to_string(c.style) + "Pressed" +
               std::to_string(static_cast<int>(c.pressed));
    });

TEST(MessageBoxTest, ShowsTextAndTitleExactlyWithTheStylesIcon) {
    const std::string text = "C:\\TEXTS\\<B>LETTER</B>.TXT is not a valid text file.";
    QString shownText;
    QString shownTitle;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::TextFormat format = Qt::AutoText;
    WhenMessageBoxOpens([&](QMessageBox& box) {
        shownText = box.text();
        shownTitle = box.windowTitle();
        icon = box.icon();
        format = box.textFormat();
        box.button(QMessageBox::Ok)->click();
    });
    TestDesktop().ShowMessage(text, ui::kStyleExclamation, "Clipmaven Setup");
    EXPECT_EQ(shownText.toStdString(), text);
    EXPECT_EQ(shownTitle, "Clipmaven Setup");
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_EQ(format, Qt::PlainText);
}

TEST(MessageBoxTest, SystemModalStaysOnTopOfEverything) {
    bool onTop = false;
    Qt::WindowModality modality = Qt::NonModal;
    WhenMessageBoxOpens([&](QMessageBox& box) {
        onTop = box.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        modality = box.windowModality();
        box.button(QMessageBox::Ok)->click();
    });
    TestDesktop().ShowMessage("Clipmaven is already running!", ui::kStyleCriticalSystemModal,
                              "Clipmaven");
    EXPECT_TRUE(onTop);
    EXPECT_EQ(modality, Qt::ApplicationModal);
}

}  // namespace
}  // namespace qt_tests
