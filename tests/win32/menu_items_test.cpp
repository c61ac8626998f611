// Filling platform menus from the form kit's menus.
#include "desktop/win32/menu_items.h"

#include <gtest/gtest.h>

#include "tests/support/case_names.h"

#include <string>
#include <vector>

namespace {

using desktop::win32::FillMenu;
using desktop::win32::MenuCommands;

// One menu entry as the system reports it, read back so that the tests check the real menu and not
// the model.
struct ShownItem {
    std::wstring text;
    UINT type = 0;
    UINT state = 0;
    UINT id = 0;
};

// Reads an entry by its position, not by its command id. If there is no entry at that position,
// the text stays empty and the numbers stay 0.
ShownItem ItemAt(HMENU menu, int position) {
    wchar_t text[128] = {};
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_STRING;
    info.dwTypeData = text;
    // One less than the buffer, so a longer text is cut and still ends in a character 0.
    info.cch = 127;
    ::GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info);
    return {text, info.fType, info.fState, info.wID};
}

class FillMenuTest : public testing::Test {
protected:
    FillMenuTest() : popup_(::CreatePopupMenu()), model_("mnuFile", "File"), commands_(0x6000) {
        model_.CreateItem(0, "-");
        model_.CreateItem(1, "&Address");
        model_.CreateItem(2, "Greeting");
        model_.CreateItem(3, "Signature");
        // With the first item hidden, the shown position is the model's index less one: index 1,
        // "&Address", stands at position 0. The tests below count on this shift.
        model_.Item(0).SetVisible(false);
    }
    // A menu that is not attached to a window is not freed with one, so it has to be destroyed
    // here.
    ~FillMenuTest() override { ::DestroyMenu(popup_); }

    HMENU popup_;
    ui::Menu model_;
    MenuCommands commands_;
};

TEST_F(FillMenuTest, ShowsTheVisibleItemsInIndexOrderWithTheirAccessKeys) {
    FillMenu(popup_, model_, commands_);
    ASSERT_EQ(::GetMenuItemCount(popup_), 3);
    EXPECT_EQ(ItemAt(popup_, 0).text, L"&Address");
    EXPECT_EQ(ItemAt(popup_, 1).text, L"Greeting");
    EXPECT_EQ(ItemAt(popup_, 2).text, L"Signature");
}

TEST_F(FillMenuTest, EachItemsIdLeadsBackToItsIndex) {
    FillMenu(popup_, model_, commands_);
    // Position 1 shows the item with index 2, so the id must lead to the index in the model and
    // not to the place on screen.
    const auto chosen = commands_.Find(ItemAt(popup_, 1).id);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->first, &model_);
    EXPECT_EQ(chosen->second, 2);
    EXPECT_FALSE(commands_.Find(0x5FFF));
}

TEST_F(FillMenuTest, TheRadioBulletTheChecksTheGreyAndTheDefaultItem) {
    // The range and the choice are shown positions, while Item() takes an index: position 1 is
    // "Greeting", index 2. The check on index 1 is set afterwards because that item lies in the
    // range, where moving the bullet clears the other marks.
    model_.CheckRadioItem(0, 2, 1);
    model_.Item(3).SetEnabled(false);
    model_.Item(1).SetChecked(true);
    // The default is given by index, so 3 appears as position 2 below.
    FillMenu(popup_, model_, commands_, 3);
    const ShownItem radio = ItemAt(popup_, 1);
    EXPECT_NE(radio.type & MFT_RADIOCHECK, 0u);
    EXPECT_NE(radio.state & MFS_CHECKED, 0u);
    EXPECT_NE(ItemAt(popup_, 0).state & MFS_CHECKED, 0u);
    EXPECT_EQ(ItemAt(popup_, 0).type & MFT_RADIOCHECK, 0u);
    EXPECT_NE(ItemAt(popup_, 2).state & MFS_GRAYED, 0u);
    // That item is greyed, and without GMDI_USEDISABLED the system would pass over it in its
    // search for the default.
    EXPECT_EQ(::GetMenuDefaultItem(popup_, TRUE, GMDI_USEDISABLED), 2u);
}

TEST_F(FillMenuTest, ALoneDashIsASeparator) {
    // With item 0 visible again, positions and indexes are the same in this test.
    model_.Item(0).SetVisible(true);
    model_.Item(2).SetCaption("-");
    FillMenu(popup_, model_, commands_);
    EXPECT_NE(ItemAt(popup_, 0).type & MFT_SEPARATOR, 0u);
    EXPECT_NE(ItemAt(popup_, 2).type & MFT_SEPARATOR, 0u);
}

// Items: a hidden separator, Address, Greeting, Signature; a separator
// shown between them is passed over by the Down key.
TEST_F(FillMenuTest, TheDownKeyReachesTheDefaultItemPassingSeparators) {
    using desktop::win32::DownPressesToDefaultItem;
    FillMenu(popup_, model_, commands_);
    EXPECT_EQ(DownPressesToDefaultItem(popup_), 0);
    FillMenu(popup_, model_, commands_, 1);
    EXPECT_EQ(DownPressesToDefaultItem(popup_), 1);
    FillMenu(popup_, model_, commands_, 3);
    EXPECT_EQ(DownPressesToDefaultItem(popup_), 3);
    model_.Item(0).SetVisible(true);
    model_.Item(2).SetCaption("-");
    FillMenu(popup_, model_, commands_, 3);
    EXPECT_EQ(DownPressesToDefaultItem(popup_), 2);
}

TEST_F(FillMenuTest, FillingAgainReplacesTheItemsAndTheDefault) {
    FillMenu(popup_, model_, commands_, 2);
    model_.RemoveItem(3);
    // No default is given this time, so the one from the first filling must be gone; the system
    // reports that as -1. Of the four items, one is hidden and one removed, which leaves two.
    FillMenu(popup_, model_, commands_);
    EXPECT_EQ(::GetMenuItemCount(popup_), 2);
    EXPECT_EQ(::GetMenuDefaultItem(popup_, TRUE, GMDI_USEDISABLED), static_cast<UINT>(-1));
}

}  // namespace

namespace {

// Collects the positions with a check or a bullet, in rising order, so two menus can be compared
// as lists.
std::vector<int> CheckedPositions(HMENU menu) {
    std::vector<int> checked;
    for (int position = 0; position < ::GetMenuItemCount(menu); ++position) {
        if ((ItemAt(menu, position).state & MFS_CHECKED) != 0) {
            checked.push_back(position);
        }
    }
    return checked;
}

// Positions among the three shown items. The values may run past the end of the menu, and check
// may lie outside the range.
struct RadioRange {
    int first, last, check;
};

void PrintTo(const RadioRange& c, std::ostream* out) {
    *out << "First" + std::to_string(c.first) + "Last" + std::to_string(c.last) + "Check" +
                std::to_string(c.check);
}

class RadioRuleTest : public FillMenuTest, public testing::WithParamInterface<RadioRange> {};

// The form kit's bullet rule is the platform's: the same range on the same
// three items leaves the same bullets, with the same result.
TEST_P(RadioRuleTest, TheModelMovesTheBulletAsTheSystemDoes) {
    const RadioRange range = GetParam();
    // The system's menu and the model both start with the bullet at position 2, so a call that
    // does nothing can be told from one that moves it.
    FillMenu(popup_, model_, commands_);
    ::CheckMenuRadioItem(popup_, 0, 2, 2, MF_BYPOSITION);
    const bool systemDone =
        ::CheckMenuRadioItem(popup_, range.first, range.last, range.check, MF_BYPOSITION) != FALSE;
    const std::vector<int> systemBullets = CheckedPositions(popup_);

    ASSERT_TRUE(model_.CheckRadioItem(0, 2, 2));
    const bool modelDone = model_.CheckRadioItem(range.first, range.last, range.check);
    // The model's result goes into a second menu with its own command ids, apart from the one the
    // system changed.
    HMENU shown = ::CreatePopupMenu();
    MenuCommands commands(0x7000);
    FillMenu(shown, model_, commands);
    // For the range 0 to 1 with choice 0, position 2 lies outside the range and keeps its bullet,
    // so both lists hold 0 and 2.
    EXPECT_EQ(CheckedPositions(shown), systemBullets);
    EXPECT_EQ(modelDone, systemDone);
    ::DestroyMenu(shown);
}

INSTANTIATE_TEST_SUITE_P(Ranges, RadioRuleTest,
                         testing::Values(RadioRange{.first = 0, .last = 2, .check = 0},
                                         RadioRange{.first = 0, .last = 4, .check = 1},
                                         RadioRange{.first = 0, .last = 4, .check = 3},
                                         RadioRange{.first = 0, .last = 1, .check = 0},
                                         RadioRange{.first = 0, .last = 9, .check = 2},
                                         RadioRange{.first = 1, .last = 2, .check = 0}),
                         [](const auto& caseInfo) {
                             const auto& c = caseInfo.param;
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so words separate the numbers.
                             return "First" + std::to_string(c.first) + "Last" +
                                    std::to_string(c.last) + "Check" + std::to_string(c.check);
                         });

}  // namespace
