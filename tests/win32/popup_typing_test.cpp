// The owner's answers to the characters typed into an open popup menu
// (WM_MENUCHAR): which item they select.
#include "desktop/win32/popup_typing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using desktop::win32::PopupTyping;

struct Typed {
    wchar_t character;
    std::optional<WORD> selected;  // the position selected, none for MNC_IGNORE
};

class PopupTypingTest : public testing::Test {
protected:
    PopupTypingTest() : popup_(::CreatePopupMenu()), model_("mnuFile", "File") {
        model_.CreateItem(0, "-");
        model_.Item(0).SetVisible(false);
        const std::vector<std::string> names = {"Address", "\xc3\x89lan vital", "Entry 0986",
                                                "Entry 0987", "Greeting"};
        for (std::size_t i = 0; i < names.size(); ++i) {
            model_.CreateItem(static_cast<int>(i) + 1, names[i]);
        }
    }
    ~PopupTypingTest() override { ::DestroyMenu(popup_); }

    void ExpectAnswers(const std::vector<Typed>& typed) {
        const PopupTyping typing(popup_, model_);
        for (const Typed& t : typed) {
            const std::optional<LRESULT> answer = PopupTyping::AnswerMenuChar(
                MAKEWPARAM(t.character, MF_POPUP), reinterpret_cast<LPARAM>(popup_));
            ASSERT_TRUE(answer.has_value());
            if (t.selected) {
                EXPECT_EQ(HIWORD(*answer), MNC_SELECT) << static_cast<int>(t.character);
                EXPECT_EQ(LOWORD(*answer), *t.selected) << static_cast<int>(t.character);
            } else {
                EXPECT_EQ(HIWORD(*answer), MNC_IGNORE) << static_cast<int>(t.character);
            }
        }
    }

    HMENU popup_;
    ui::Menu model_;
};

TEST_F(PopupTypingTest, TypedLettersSelectTheFirstItemStartingWithThem) {
    ExpectAnswers({{L'e', 1},
                   {L'n', 2},
                   {L't', 2},
                   {L'r', 2},
                   {L'y', 2},
                   {L' ', 2},
                   {L'0', 2},
                   {L'9', 2},
                   {L'8', 2},
                   {L'7', 3}});
}

TEST_F(PopupTypingTest, AccentsAndCaseDoNotCountAndBackspaceTakesBack) {
    ExpectAnswers({{L'E', 1},
                   {L'L', 1},
                   {L'x', std::nullopt},
                   {L'\b', 1},
                   {L'\b', 1},
                   {L'\b', std::nullopt},
                   {L'g', 4}});
}

TEST_F(PopupTypingTest, AnotherMenusCharactersAreNotAnswered) {
    const PopupTyping typing(popup_, model_);
    HMENU other = ::CreatePopupMenu();
    EXPECT_FALSE(
        PopupTyping::AnswerMenuChar(MAKEWPARAM(L'e', MF_POPUP), reinterpret_cast<LPARAM>(other))
            .has_value());
    ::DestroyMenu(other);
}

}  // namespace
