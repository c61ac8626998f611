// Typing into an open menu: which item the typed letters select, when a
// letter acts as an access key instead, and how the typed prefix grows.
#include "ui/menu_type_ahead.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/menu.h"

namespace {

using Kind = ui::TypedAnswer::Kind;
using namespace std::chrono_literals;

struct Case {
    std::vector<std::string> captions;
    std::string typed;
    Kind kind;
    std::size_t position = 0;
};

ui::TypedAnswer Answer(const Case& c) {
    ui::Menu menu("mnuFile", "File");
    for (std::size_t i = 0; i < c.captions.size(); ++i) {
        menu.CreateItem(static_cast<int>(i) + 1, c.captions[i]);
    }
    return ui::AnswerTyped(menu, menu.VisibleIndexes(), c.typed);
}

const std::vector<std::string> kEntries = {"Address", "Greeting", "Grüße", "Signature"};

TEST(MenuTypeAheadTest, TypedLettersSelectTheFirstItemStartingWithThem) {
    const std::vector<Case> cases = {
        {kEntries, "g", Kind::Select, 1},
        {kEntries, "gr\xc3\xbc", Kind::Select, 2},   // "grü"
        {kEntries, "GRU", Kind::Select, 2},          // accents and case do not count
        {kEntries, "GRUSSE", Kind::Nothing},         // ß folds to itself, not to "ss"
        {kEntries, "GRU\xc3\x9f", Kind::Select, 2},  // "GRUß"
        {kEntries, "s", Kind::Select, 3},
        {kEntries, "sig", Kind::Select, 3},
        {kEntries, "x", Kind::Nothing},
        {kEntries, "addressbook", Kind::Nothing},
        {kEntries, "", Kind::Nothing},
        // Access-key marks are not part of the name that is typed.
        {{"&Address", "Tom && Jerry"}, "addr", Kind::Select, 0},
        {{"&Address", "Tom && Jerry"}, "tom & j", Kind::Select, 1},
        // A precomposed name is found by its decomposed spelling and back.
        {{"Caf\xc3\xa9 menu", "Cafe\xcc\x81 bar"}, "cafe\xcc\x81 m", Kind::Select, 0},
        {{"Caf\xc3\xa9 menu", "Cafe\xcc\x81 bar"}, "caf\xc3\xa9 b", Kind::Select, 1},
        {{"Entry 0986", "Entry 0987", "Entry 0988"}, "entry 0987", Kind::Select, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const ui::TypedAnswer answer = Answer(c);
        EXPECT_EQ(answer.kind, c.kind);
        if (c.kind == Kind::Select) {
            EXPECT_EQ(answer.position, c.position);
        }
    }
}

// An item's own access key acts as long as typing would find no other item.
TEST(MenuTypeAheadTest, AnAccessKeyActsUnlessAnotherItemStartsWithTheLetter) {
    const std::vector<Case> cases = {
        {{"&Setup", "-", "E&xit"}, "s", Kind::AccessKey},  // only its own name starts so
        {{"&Setup", "-", "E&xit"}, "x", Kind::AccessKey},  // no name starts with x
        {{"&Setup", "-", "E&xit"}, "e", Kind::Select, 2},  // first letter, no access key
        {{"Bea&t", "Tea"}, "t", Kind::Select, 1},          // "Tea" starts with t
        {{"&Tea", "Toast"}, "t", Kind::Select, 0},         // so does "Toast"
        {{"&Tea", "&Toast"}, "t", Kind::AccessKey},        // both own the key
        {{"&Tea", "Bea&t"}, "te", Kind::Select, 0},        // two letters never are a key
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const ui::TypedAnswer answer = Answer(c);
        EXPECT_EQ(answer.kind, c.kind);
        if (c.kind == Kind::Select) {
            EXPECT_EQ(answer.position, c.position);
        }
    }
}

TEST(MenuTypeAheadTest, SeparatorsAndGreyItemsAreNotSelected) {
    ui::Menu menu("mnuFile", "File");
    menu.CreateItem(1, "Alpha");
    menu.CreateItem(2, "-");
    menu.CreateItem(3, "Beta");
    menu.CreateItem(4, "Beth");
    menu.Item(3).SetEnabled(false);
    menu.Item(1).SetVisible(false);
    const ui::TypedAnswer answer = ui::AnswerTyped(menu, menu.VisibleIndexes(), "bet");
    EXPECT_EQ(answer.kind, Kind::Select);
    EXPECT_EQ(answer.position, 2u);  // "Beth", the third visible item
    EXPECT_EQ(ui::AnswerTyped(menu, menu.VisibleIndexes(), "-").kind, Kind::Nothing);
    EXPECT_EQ(ui::AnswerTyped(menu, menu.VisibleIndexes(), "a").kind, Kind::Nothing);
}

TEST(MenuTypeAheadTest, LettersGrowThePrefixUntilAPause) {
    ui::TypeAhead typing;
    const auto start = ui::TypeAhead::Clock::now();
    EXPECT_EQ(typing.Type("E", start), "E");
    EXPECT_EQ(typing.Type("n", start + 400ms), "En");
    EXPECT_EQ(typing.Type("t", start + 1300ms), "Ent");  // 900 ms after the last
    EXPECT_EQ(typing.Type("G", start + 2300ms), "G");    // a whole second: new prefix
}

TEST(MenuTypeAheadTest, BackspaceTakesBackOneCharacterWholeInUtf8) {
    ui::TypeAhead typing;
    const auto start = ui::TypeAhead::Clock::now();
    typing.Type("gr\xc3\xbc", start);  // "grü": ü is two bytes
    EXPECT_TRUE(typing.Backspace(start + 100ms));
    EXPECT_EQ(typing.Typed(), "gr");
    EXPECT_TRUE(typing.Backspace(start + 200ms));
    EXPECT_TRUE(typing.Backspace(start + 300ms));
    EXPECT_EQ(typing.Typed(), "");
    EXPECT_FALSE(typing.Backspace(start + 400ms));
    typing.Type("ab", start + 500ms);
    EXPECT_FALSE(typing.Backspace(start + 1600ms));  // after a pause nothing is left
    EXPECT_EQ(typing.Typed(), "");
}

}  // namespace
