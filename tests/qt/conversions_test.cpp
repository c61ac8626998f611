/*
 * Checks the small conversions between the program's own ui values and Qt: text positions,
 * pictures, fonts, tray activations, message styles, popup positions and folder names. Each test
 * passes fixed inputs to a function and compares the result, and the tests share nothing but one
 * constant string. Text positions and message styles are table driven: a case struct feeds a
 * TEST_P body, PrintTo words the case in failure output, and a lambda names the test.
 */
#include <gtest/gtest.h>

#include "tests/support/case_names.h"

#include "desktop/qt/artwork.h"
#include "desktop/qt/fonts.h"
#include "desktop/qt/list_views.h"
#include "desktop/qt/message_box.h"
#include "desktop/qt/popup_menu.h"
#include "desktop/qt/text_positions.h"
#include "desktop/qt/tray_icons.h"
#include "tests/support/ui_printers.h"
#include "ui/notify_icon_data.h"

namespace {

using namespace desktop::qt;

// "a" + U+1F600 (two UTF-16 units) + "b" + U+00E9 (one unit).
const QString kMixed = QString::fromUtf8(
    "a\xF0\x9F\x98\x80"
    "b\xC3\xA9");

// One position in kMixed counted both ways: whole characters before it, and UTF-16 units before
// it.
struct PositionCase {
    int characters;
    int utf16;
};

// googletest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of
// PositionCase.
void PrintTo(const PositionCase& c, std::ostream* out) {
    *out << "Characters" + std::to_string(c.characters);
}

class TextPositionsTest : public testing::TestWithParam<PositionCase> {};

TEST_P(TextPositionsTest, CharactersAndUtf16UnitsMatchUp) {
    // The units are a at 0, the emoji at 1 and 2, b at 3 and the accented letter at 4. Character 2
    // is therefore unit 3, and each row must hold in both directions.
    EXPECT_EQ(Utf16Index(kMixed, GetParam().characters), GetParam().utf16);
    EXPECT_EQ(CharacterIndex(kMixed, GetParam().utf16), GetParam().characters);
}

// Unit 2 lies inside the surrogate pair and has no row, since no character starts there.
INSTANTIATE_TEST_SUITE_P(Mixed, TextPositionsTest,
                         testing::Values(PositionCase{0, 0}, PositionCase{1, 1}, PositionCase{2, 3},
                                         PositionCase{3, 4}, PositionCase{4, 5}),
                         [](const auto& caseInfo) {
                             const auto& c = caseInfo.param;
                             return "Characters" + std::to_string(c.characters);
                         });

TEST(TextPositionsTest, CountsCodePointsAndClampsBeyondTheEnd) {
    EXPECT_EQ(CodePointCount(kMixed), 4);
    // Position 9 is past the end in either count, so the answers are the full lengths, 5 units and
    // 4 characters.
    EXPECT_EQ(Utf16Index(kMixed, 9), 5);
    EXPECT_EQ(CharacterIndex(kMixed, 9), 4);
}

TEST(ArtworkTest, TheAppIconComesInThreeSizes) {
    const QIcon icon = IconFor(ui::kAppIcon);
    ASSERT_FALSE(icon.isNull());
    // List equality also compares order, so the sizes must come smallest first.
    EXPECT_EQ(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {48, 48}}));
    EXPECT_TRUE(IconFor(ui::kNoPicture).isNull());
}

TEST(ArtworkTest, APictureIsTheLargestRenderingThatFitsItsBox) {
    EXPECT_EQ(PictureFor(ui::kAppIcon, {32, 32}).size(), QSize(32, 32));
    // A box 47 wide is one pixel too narrow for the 48 rendering, so the 32 one is taken although
    // the height would allow more.
    EXPECT_EQ(PictureFor(ui::kAppIcon, {47, 100}).size(), QSize(32, 32));
    // When even the smallest rendering is too big for the box, that one is returned instead of an
    // empty picture.
    EXPECT_EQ(PictureFor(ui::kAppIcon, {8, 8}).size(), QSize(16, 16));
    EXPECT_TRUE(PictureFor(ui::kNoPicture, {32, 32}).isNull());
}

TEST(FontsTest, ClassicFacesBecomeTheirLiberationStandIns) {
    EXPECT_EQ(FamilyFor("MS Sans Serif"), "Liberation Sans");
    EXPECT_EQ(FamilyFor("arial"), "Liberation Sans");
    EXPECT_EQ(FamilyFor("Times New Roman"), "Liberation Serif");
    EXPECT_EQ(FamilyFor("DejaVu Sans"), "DejaVu Sans");
}

TEST(FontsTest, KeepsPointSizeAndWeight) {
    const QFont font = QtFont({"Arial", 9, true});
    EXPECT_EQ(font.family(), "Liberation Sans");
    EXPECT_DOUBLE_EQ(font.pointSizeF(), 9.0);
    EXPECT_TRUE(font.bold());
    // A default font description still gets a definite size, 8.25 points, which is why sizes are
    // compared as fractions.
    EXPECT_DOUBLE_EQ(QtFont({}).pointSizeF(), 8.25);
}

TEST(TrayMessagesTest, EachActivationHasItsMouseMessage) {
    EXPECT_EQ(MouseMessageFor(QSystemTrayIcon::Trigger), ui::kLeftButtonDown);
    EXPECT_EQ(MouseMessageFor(QSystemTrayIcon::Context), ui::kRightButtonDown);
    EXPECT_EQ(MouseMessageFor(QSystemTrayIcon::DoubleClick), ui::kLeftButtonDoubleClick);
    EXPECT_EQ(MouseMessageFor(QSystemTrayIcon::MiddleClick), ui::kMiddleButtonDown);
    // An activation without a mouse message gives an empty optional, so callers must test the
    // result before using it.
    EXPECT_EQ(MouseMessageFor(QSystemTrayIcon::Unknown), std::nullopt);
}

struct StyleCase {
    ui::MessageStyle style;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
};

void PrintTo(const StyleCase& c, std::ostream* out) {
    *out << "Style" + std::to_string(static_cast<int>(c.style));
}

class MessageStyleTest : public testing::TestWithParam<StyleCase> {};

TEST_P(MessageStyleTest, StyleNumberGivesIconAndButtons) {
    EXPECT_EQ(IconOfStyle(GetParam().style), GetParam().icon);
    EXPECT_EQ(ButtonsOfStyle(GetParam().style), GetParam().buttons);
}

// Style number 0 stands for the fallback: no icon, but still an Ok button. Test names are built
// from the style number, so each style may appear only once.
INSTANTIATE_TEST_SUITE_P(
    Styles, MessageStyleTest,
    testing::Values(
        StyleCase{ui::MessageStyle::Exclamation, QMessageBox::Warning, QMessageBox::Ok},
        StyleCase{ui::MessageStyle::Information, QMessageBox::Information, QMessageBox::Ok},
        StyleCase{ui::MessageStyle::QuestionYesNo, QMessageBox::Question,
                  QMessageBox::Yes | QMessageBox::No},
        StyleCase{ui::MessageStyle::CriticalSystemModal, QMessageBox::Critical, QMessageBox::Ok},
        StyleCase{static_cast<ui::MessageStyle>(0), QMessageBox::NoIcon, QMessageBox::Ok}),
    [](const auto& caseInfo) {
        const auto& c = caseInfo.param;
        return "Style" + std::to_string(static_cast<int>(c.style));
    });

TEST(MessageStyleTest, AnswersAreThePlatformNumbers) {
    EXPECT_EQ(AnswerOf(QMessageBox::Ok), ui::MessageAnswer::Ok);
    EXPECT_EQ(AnswerOf(QMessageBox::Yes), ui::MessageAnswer::Yes);
    EXPECT_EQ(AnswerOf(QMessageBox::No), ui::MessageAnswer::No);
    EXPECT_EQ(AnswerOf(QMessageBox::Cancel), ui::MessageAnswer::Cancel);
}

TEST(PopupPositionTest, CentreAlignCentresOnThePointOthersStartThere) {
    // Centring moves the left edge back by half the menu width: 400 - 120 / 2 = 340. The vertical
    // position stays 300.
    EXPECT_EQ(
        PopupPosition({400, 300}, 120, ui::PopupFlags::CenterAlign | ui::PopupFlags::RightButton),
        QPoint(340, 300));
    EXPECT_EQ(PopupPosition({400, 300}, 120, ui::PopupFlags::RightButton), QPoint(400, 300));
    EXPECT_EQ(PopupPosition({400, 300}, 120, ui::PopupFlags::None), QPoint(400, 300));
}

TEST(FolderEntryNameTest, ShowsTheLastNameOrTheRoot) {
    // Nothing follows the slash of the root, so the root is shown as itself rather than as an
    // empty name.
    EXPECT_EQ(FolderEntryName("/"), "/");
    EXPECT_EQ(FolderEntryName("/home"), "home");
    EXPECT_EQ(FolderEntryName("/home/ann/Texts"), "Texts");
}

}  // namespace
