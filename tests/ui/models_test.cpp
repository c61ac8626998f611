/*
 * Drives list boxes, menus, text boxes, check boxes and a window by direct calls, then checks what
 * they hold, return and raise as events. Each test builds its own objects and hands none on to the
 * next. Where events matter, a handler that counts or records is connected first, then the object
 * is acted on. The menu tests tell apart two ways to name an item: the index it was created with
 * and its zero-based position among the visible items. Path joining, font names, event log lines
 * and list reports are checked on plain functions.
 */
#include <gtest/gtest.h>

#include "tests/support/case_names.h"

#include "tests/support/native_path.h"
#include "ui/event_log_line.h"
#include "ui/file_lists.h"
#include "ui/font_stand_ins.h"
#include "ui/list_box.h"
#include "ui/list_reports.h"
#include "ui/menu.h"
#include "ui/simple_controls.h"
#include "ui/window.h"

namespace {

// The order ignores letter case: by bytes "Delta" would come before "beta". With beta at 0 and
// Delta at 1, beta is made current. Alpha then goes in at 0 and pushes beta to 1, and the current
// index moves along with it. Charlie lands at 2, behind the current item, so the index stays 1
// while Delta ends at 3.
TEST(ListBox, SortedListInsertsAtItsPlaceAndKeepsTheCurrentItem) {
    ui::ListBox list("List1", {}, true);
    list.AddItem("Delta");
    list.AddItem("beta");
    list.SetListIndex(0);
    EXPECT_EQ(list.AddItem("Alpha"), 0);
    EXPECT_EQ(list.AddItem("Charlie"), 2);
    EXPECT_EQ(list.ListIndex(), 1);
    EXPECT_TRUE(list.Selected(1));
    EXPECT_EQ(list.List(1), "beta");
    EXPECT_EQ(list.List(3), "Delta");
}

// The item removed is A, not the current B. The selection is dropped all the same instead of
// following B down to index 0. An index past the end is no error: RemoveItem returns false and
// List gives an empty text.
TEST(ListBox, RemovingAnItemLeavesNoneSelected) {
    ui::ListBox list("List1", {}, true);
    for (const char* name : {"A", "B", "C"}) {
        list.AddItem(name);
    }
    list.SetListIndex(1);
    EXPECT_TRUE(list.RemoveItem(0));
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_FALSE(list.Selected(0));
    EXPECT_FALSE(list.RemoveItem(5));
    EXPECT_EQ(list.List(7), "");
}

// Asking for an element that does not exist gives a stand-in that belongs
// to no menu: what is done to it changes nothing and tells no one.
TEST(Menu, AMissingElementIsAStandInThatChangesNothing) {
    ui::Menu menu("mnuFile", "File");
    menu.CreateItem(1, "Entry1");
    int changes = 0;
    menu.SetChangeListener([&] { ++changes; });

    ui::MenuItem& missing = menu.Item(2);
    EXPECT_EQ(missing.Caption(), "");
    EXPECT_FALSE(missing.Visible());
    EXPECT_FALSE(missing.Enabled());
    missing.SetCaption("Ghost");
    missing.SetVisible(true);
    missing.SetEnabled(true);
    missing.SetRadioChecked(true);

    EXPECT_EQ(changes, 0);
    EXPECT_EQ(menu.Indexes(), std::vector<int>{1});
    EXPECT_EQ(menu.VisibleIndexes(), std::vector<int>{1});
    EXPECT_FALSE(menu.Item(1).RadioChecked());
    // Nothing done to one stand-in shows in the next.
    const ui::Menu& shown = menu;
    // Read through a const reference, so the lookup has to work on a menu that may not be changed.
    // The caption "Ghost" and the visible flag set above must not turn up here.
    EXPECT_EQ(shown.Item(2).Caption(), "");
    EXPECT_FALSE(shown.Item(-1).Visible());
}

// Elements made and removed in any order are kept in index order.
TEST(Menu, ElementsMadeInAnyOrderAreKeptInIndexOrder) {
    ui::Menu menu("mnuFile", "File");
    for (const int index : {5, 2, 9, -1, 7, 3}) {
        ASSERT_TRUE(menu.CreateItem(index, "Entry" + std::to_string(index)));
    }
    // An index in use is refused and the first item stays: the caption loop below still expects
    // "Entry7", not "Again".
    EXPECT_FALSE(menu.CreateItem(7, "Again"));
    EXPECT_TRUE(menu.RemoveItem(5));
    EXPECT_FALSE(menu.RemoveItem(5));
    EXPECT_FALSE(menu.RemoveItem(4));
    EXPECT_EQ(menu.Indexes(), (std::vector<int>{-1, 2, 3, 7, 9}));
    for (const int index : {-1, 2, 3, 7, 9}) {
        ASSERT_NE(menu.FindItem(index), nullptr) << index;
        EXPECT_EQ(menu.FindItem(index)->Caption(), "Entry" + std::to_string(index));
    }
    // One index from each kind of gap: below the first item, between two items, just removed, and
    // above the last.
    for (const int index : {-2, 0, 5, 8, 10}) {
        EXPECT_FALSE(menu.HasItem(index)) << index;
    }
    // Nothing is hidden here, so positions run straight through -1, 2, 3, 7, 9, and position 3 is
    // the fourth of them.
    EXPECT_EQ(menu.IndexAtPosition(3), 7);
}

// Hiding item 0 moves each later item one position forward: position 0 is item 1, position 2 is
// item 3, and position 3 has no item. CheckRadioItem takes its range and its target as such
// positions, so checking position 2 puts the bullet on item 3. Checking position 0 afterwards
// moves it to item 1 and clears item 3, which lies inside the range 0 to 2.
TEST(Menu, PositionsCountVisibleItemsOnly) {
    ui::Menu menu("mnuFile", "File");
    menu.CreateItem(0, "-");
    for (int i = 1; i <= 3; ++i) {
        menu.CreateItem(i, "Entry" + std::to_string(i));
    }
    menu.Item(0).SetVisible(false);
    EXPECT_EQ(menu.IndexAtPosition(0), 1);
    EXPECT_EQ(menu.IndexAtPosition(2), 3);
    EXPECT_FALSE(menu.IndexAtPosition(3).has_value());

    ASSERT_TRUE(menu.CheckRadioItem(0, 2, 2));
    EXPECT_TRUE(menu.Item(3).RadioChecked());
    ASSERT_TRUE(menu.CheckRadioItem(0, 2, 0));
    EXPECT_TRUE(menu.Item(1).RadioChecked());
    EXPECT_FALSE(menu.Item(3).RadioChecked());
}

// The three numbers are positions among the visible items, while bullets holds item indexes. With
// the placeholder at index 0 hidden, position n is item n + 1, so check 0 shows up as bullet 1.
struct RadioCase {
    const char* name;
    int first, last, check;
    // The value CheckRadioItem is expected to return. False does not mean that nothing changed;
    // bullets tells what did.
    bool done;
    std::vector<int> bullets;  // the items with the bullet afterwards
};

// googletest finds this overload by argument lookup and prints the case's name in a failure
// message instead of its raw bytes.
void PrintTo(const RadioCase& c, std::ostream* out) {
    *out << c.name;
}

class RadioRangeTest : public ::testing::TestWithParam<RadioCase> {};

// Three entry items below a hidden placeholder, the bullet on the last. The
// range may reach beyond the items the menu holds: those positions are
// passed over and the bullet still moves.
TEST_P(RadioRangeTest, PassesOverPositionsWithoutAnItem) {
    const RadioCase& test = GetParam();
    ui::Menu menu("mnuFile", "File");
    menu.CreateItem(0, "-");
    menu.Item(0).SetVisible(false);
    for (int i = 1; i <= 3; ++i) {
        menu.CreateItem(i, "Entry" + std::to_string(i));
    }
    // Puts the bullet on item 3 before the call under test, so each case also shows whether an old
    // bullet is cleared or kept.
    ASSERT_TRUE(menu.CheckRadioItem(0, 2, 2));
    EXPECT_EQ(menu.CheckRadioItem(test.first, test.last, test.check), test.done);
    std::vector<int> bullets;
    for (int index : menu.Indexes()) {
        if (menu.Item(index).RadioChecked()) {
            bullets.push_back(index);
        }
    }
    EXPECT_EQ(bullets, test.bullets);
}

// Clearing and setting are separate effects. With range 0 to 4 and check 3, the old bullet at
// position 2 is cleared, but position 3 has no item, so the call fails and no bullet remains. With
// range 0 to 1 the old bullet lies outside and stays, which leaves items 1 and 3 both marked. An
// empty range, or a check outside its range, fails before anything is cleared, so item 3 keeps its
// bullet.
const std::vector<RadioCase> kRadioCases = {
    {.name = "WithinTheItems", .first = 0, .last = 2, .check = 0, .done = true, .bullets = {1}},
    {.name = "RangeBeyondTheItems",
     .first = 0,
     .last = 4,
     .check = 1,
     .done = true,
     .bullets = {2}},
    {.name = "CheckBeyondTheItems",
     .first = 0,
     .last = 4,
     .check = 3,
     .done = false,
     .bullets = {}},
    {.name = "RangeWithoutTheOldBullet",
     .first = 0,
     .last = 1,
     .check = 0,
     .done = true,
     .bullets = {1, 3}},
    {.name = "EmptyRange", .first = 0, .last = -1, .check = 0, .done = false, .bullets = {3}},
    {.name = "CheckOutsideTheRange",
     .first = 0,
     .last = 1,
     .check = 2,
     .done = false,
     .bullets = {3}},
    {.name = "RangeBeyondOnTheLastItem",
     .first = 0,
     .last = 9,
     .check = 2,
     .done = true,
     .bullets = {3}},
};

// googletest needs distinct test names within a suite, so a new case needs a name of its own.
INSTANTIATE_TEST_SUITE_P(Ranges, RadioRangeTest, ::testing::ValuesIn(kRadioCases),
                         testsupport::NameFrom<&RadioCase::name>{});

// Three items are chosen, but only index 0 reaches the handler: 1 is a separator and 2 is disabled
// just before it is chosen. The refused second item 2 must not overwrite the first one's caption.
TEST(Menu, CreatingAnExistingItemFailsAndChoosingSkipsSeparatorsAndDisabledItems) {
    ui::Menu menu("mnuLeft", "Left");
    ASSERT_TRUE(menu.CreateItem(0, "&Setup"));
    ASSERT_TRUE(menu.CreateItem(1, "-"));
    ASSERT_TRUE(menu.CreateItem(2, "E&xit"));
    EXPECT_FALSE(menu.CreateItem(2, "Again"));
    EXPECT_EQ(menu.Item(2).Caption(), "E&xit");
    std::vector<int> chosen;
    menu.Click.Connect([&](int index) { chosen.push_back(index); });
    menu.Choose(1);
    menu.Item(2).SetEnabled(false);
    menu.Choose(2);
    menu.Choose(0);
    EXPECT_EQ(chosen, std::vector<int>{0});
}

// A single ampersand marks the next letter, which is reported in lower case. A doubled one stands
// for a literal ampersand and marks nothing, so the key is 0.
TEST(Menu, AccessKeys) {
    EXPECT_EQ(ui::StripAccessKey("E&xit"), "Exit");
    EXPECT_EQ(ui::StripAccessKey("Fish && Chips"), "Fish & Chips");
    EXPECT_EQ(ui::AccessKey("E&xit"), 'x');
    EXPECT_EQ(ui::AccessKey("&Add"), 'a');
    EXPECT_EQ(ui::AccessKey("Fish && Chips"), 0);
}

// Each of these letters takes two bytes in UTF-8, so "äöü" is six bytes but three characters and
// just fits. A text with a fourth character is refused whole, not cut to length, and the old text
// stays. The selection length is counted in characters too.
TEST(TextBox, MaxLengthCountsCharactersNotBytes) {
    ui::TextBox box("Text1", {});
    box.SetMaxLength(3);
    EXPECT_TRUE(box.UserTypes("äöü"));
    EXPECT_FALSE(box.UserTypes("äöüß"));
    EXPECT_EQ(box.Text(), "äöü");
    box.SelectAll();
    EXPECT_EQ(box.SelLength(), 3);
}

// Setting the state from code raises Click as well, but only if the state differs: true, true,
// false makes two clicks, not three.
TEST(CheckBox, ClickIsRaisedOnEveryChangeOfState) {
    ui::CheckBox box("Check1", {}, "&Highlight");
    int clicks = 0;
    box.Click.Connect([&] { ++clicks; });
    box.SetChecked(true);
    box.SetChecked(true);
    box.SetChecked(false);
    EXPECT_EQ(clicks, 2);
}

// The buttons and the text box are members, so they are already built when the constructor body
// hands them to Add.
class TwoButtonWindow : public ui::Window {
public:
    TwoButtonWindow() : Window("Form9") {
        ok.SetDefault(true);
        cancel.SetCancel(true);
        Add(ok);
        Add(cancel);
        Add(name);
    }
    ui::Button ok{"Command1", {}, "OK"};
    ui::Button cancel{"Command2", {}, "Cancel"};
    ui::TextBox name{"Text1", {}};
};

// Adding a control is enough to make the window its owner and to let the default and cancel
// buttons be found by their flags.
TEST(Window, FindsDefaultAndCancelButtonsAndItsHandle) {
    TwoButtonWindow window;
    EXPECT_EQ(window.DefaultButton(), &window.ok);
    EXPECT_EQ(window.CancelButton(), &window.cancel);
    EXPECT_EQ(ui::Window::FromHandle(window.Handle()), &window);
    EXPECT_NE(window.Handle(), 0u);
    EXPECT_EQ(window.ok.Owner(), &window);
}

// Focusing the control that already has the focus raises GotFocus again, hence two. Closing a
// window that is already unloaded raises nothing more, hence one.
TEST(Window, UnloadRunsOnceAndSetFocusRaisesGotFocus) {
    TwoButtonWindow window;
    int unloads = 0;
    int focus = 0;
    window.UnloadEvent.Connect([&] { ++unloads; });
    window.name.GotFocus.Connect([&] { ++focus; });
    window.SetFocus(window.name);
    window.SetFocus(window.name);
    EXPECT_EQ(focus, 2);
    window.Unload();
    window.UserCloses();
    EXPECT_EQ(unloads, 1);
    EXPECT_FALSE(window.Loaded());
}

}  // namespace

namespace {

struct Join {
    const char* folder;
    const char* path;
};

void PrintTo(const Join& c, std::ostream* out) {
    *out << c.folder;
}

class JoinPathTest : public ::testing::TestWithParam<Join> {};

// Both sides pass through NativePath, so one table serves each platform. A folder that ends in a
// separator gets no second one, and an empty folder gives the bare name, not a path from the root.
TEST_P(JoinPathTest, JoinsWithOneSeparator) {
    using testsupport::NativePath;
    EXPECT_EQ(ui::JoinPath(NativePath(GetParam().folder), "mavconf"), NativePath(GetParam().path));
}

INSTANTIATE_TEST_SUITE_P(Folders, JoinPathTest,
                         ::testing::Values(Join{"/opt/clipmaven", "/opt/clipmaven/mavconf"},
                                           Join{"/", "/mavconf"},
                                           Join{"/usr/bin/", "/usr/bin/mavconf"},
                                           Join{"", "mavconf"}),
                         testsupport::NameFrom<&Join::folder>{});

}  // namespace

namespace {

TEST(FontStandIn, ClassicFacesGetTheirMetricCompatibleFaces) {
    EXPECT_EQ(ui::FontStandIn("MS Sans Serif"), "Liberation Sans");
    EXPECT_EQ(ui::FontStandIn("arial"), "Liberation Sans");
    EXPECT_EQ(ui::FontStandIn("Times New Roman"), "Liberation Serif");
    EXPECT_FALSE(ui::FontStandIn("DejaVu Sans").has_value());
    EXPECT_FALSE(ui::FontStandIn("Arial Black").has_value());
}

}  // namespace

namespace {

// Carriage return and line feed each become one blank, so "two\r\nlines" has two blanks in the
// log. The only line break left is the one that ends the event.
TEST(EventLogLine, OneLinePerEventWithLineBreaksMadeBlanks) {
    EXPECT_EQ(ui::MessageEventLine(ui::MessageStyle::Exclamation, "Clipmaven", "Path not found!"),
              "message 48 Clipmaven: Path not found!\n");
    EXPECT_EQ(
        ui::MessageEventLine(ui::MessageStyle::Information, "Clipmaven Setup", "two\r\nlines"),
        "message 64 Clipmaven Setup: two  lines\n");
    EXPECT_EQ(ui::NotifyIconEventLine(2, "Clipmaven"), "notify icon 2: Clipmaven\n");
}

}  // namespace

namespace {

TEST(ListReports, PassActionsToTheListOnlyWhileItsWindowTakesInput) {
    ui::ListBox list("List1", {}, true);
    list.AddItem("Alpha");
    list.AddItem("Beta");
    std::vector<std::string> events;
    list.Click.Connect([&] { events.push_back("click " + std::to_string(list.ListIndex())); });
    list.DblClick.Connect([&] { events.push_back("double"); });
    list.MouseDown.Connect([&](ui::MouseButton) { events.push_back("right"); });
    bool takesInput = false;
    // The condition is captured by reference and asked at each action, so the same reports object
    // starts passing actions on once takesInput turns true.
    const ui::ListReports reports = ui::ReportsTo(list, [&] { return takesInput; });

    reports.rowPressed(1);
    reports.buttonPressed(ui::MouseButton::Right);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(list.ListIndex(), -1);

    takesInput = true;
    reports.rowPressed(1);
    reports.rowMoved(0);
    reports.rowDoubleClicked(1);
    reports.buttonPressed(ui::MouseButton::Right);
    // The handler reads ListIndex while Click is raised, so the new row must be current before the
    // event. A double click on row 1 first selects it, giving "click 1", and only then raises
    // "double".
    EXPECT_EQ(events,
              (std::vector<std::string>{"click 1", "click 0", "click 1", "double", "right"}));
}

}  // namespace
