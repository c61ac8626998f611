// The entry menu follows the store when another program or the user changes
// it, and a copy never delivers another entry's text than the chosen name's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/store_layout.h"
#include "tests/support/case_names.h"
#include "tests/tray/tray_fixture.h"
#include "ui/notify_icon_data.h"

namespace tray_testing {
namespace {

class StoreWatchTest : public TrayTest {
protected:
    // What the configuration program leaves after adding "Aardvark" to
    // Alpha and Beta: the entries rewritten in order.
    void AnotherProgramAddsAardvark() {
        desktop.AddFile("/notes/Aardvark.txt", "Aardvark text");
        StoreEntries({{"Aardvark", "/notes/Aardvark.txt"},
                      {"Alpha", "/notes/Alpha.txt"},
                      {"Beta", "/notes/Beta.txt"}});
    }
    std::string StoreFolder() const { return store.File().parent_path().string(); }
};

TEST_F(StoreWatchTest, TheStoreFolderIsWatched) {
    StoreEntriesWithFiles({"Alpha"});
    Start();
    EXPECT_EQ(desktop.watchedFolders.count(StoreFolder()), 1u);
}

TEST_F(StoreWatchTest, AChangeReportedByTheWatchRebuildsTheMenu) {
    StoreEntriesWithFiles({"Alpha", "Beta"});
    Start();
    AnotherProgramAddsAardvark();
    ASSERT_TRUE(desktop.ReportFolderChange(StoreFolder()));

    EXPECT_EQ(VisibleEntryCaptions(), (std::vector<std::string>{"Aardvark", "Alpha", "Beta"}));
}

// Each entry item as it stands: its address and what it shows.
struct ItemState {
    const ui::MenuItem* item;
    std::string caption;
    bool bullet;
    friend bool operator==(const ItemState&, const ItemState&) = default;
};

std::vector<ItemState> EntryItems(tray::Form1& form) {
    std::vector<ItemState> items;
    for (const int index : form.mnuFile.Indexes()) {
        if (index >= 1) {
            const ui::MenuItem& item = form.mnuFileArray(index);
            items.push_back({&item, item.Caption(), item.RadioChecked()});
        }
    }
    return items;
}

// A store change touches only the entry items whose entries changed: the
// others stay the same items, bullet and all.
TEST_F(StoreWatchTest, AChangeUpdatesOnlyTheItemsOfTheEntriesThatChanged) {
    StoreEntriesWithFiles({"Alpha", "Beta", "Gamma"});
    tray::Form1& form = Start();
    ChooseEntry(1);
    const std::vector<ItemState> before = EntryItems(form);
    ASSERT_EQ(before.size(), 3u);
    ASSERT_TRUE(before[0].bullet);

    ASSERT_TRUE(store.Save(settings::kOptionsSection, settings::kSoundKey, "Audio Verification"));
    ASSERT_TRUE(desktop.ReportFolderChange(StoreFolder()));
    EXPECT_EQ(EntryItems(form), before);

    ASSERT_TRUE(store.Save(settings::TextSection(2), settings::kNameKey, "Bravo"));
    ASSERT_TRUE(desktop.ReportFolderChange(StoreFolder()));
    std::vector<ItemState> expected = before;
    expected[1].caption = "Bravo";
    EXPECT_EQ(EntryItems(form), expected);

    ASSERT_TRUE(store.Save(settings::kCountSection, settings::kNumberKey, "2"));
    ASSERT_TRUE(desktop.ReportFolderChange(StoreFolder()));
    expected.pop_back();
    EXPECT_EQ(EntryItems(form), expected);
    EXPECT_EQ(VisibleEntryCaptions(), (std::vector<std::string>{"Alpha", "Bravo"}));
}

// A renamed entry is another entry: its item loses the bullet.
TEST_F(StoreWatchTest, ARenamedEntryLosesTheBullet) {
    StoreEntriesWithFiles({"Alpha", "Beta"});
    tray::Form1& form = Start();
    ChooseEntry(2);
    ASSERT_TRUE(store.Save(settings::TextSection(2), settings::kNameKey, "Bravo"));
    ASSERT_TRUE(desktop.ReportFolderChange(StoreFolder()));
    EXPECT_TRUE(BulletPositions().empty());
    EXPECT_EQ(form.mnuFileArray(2).Caption(), "Bravo");
}

// Even when no report of the watch has arrived yet, the next press shows the
// stored entries and each item copies its own entry's text.
TEST_F(StoreWatchTest, TheNextPressShowsTheStoredEntriesAndEachCopiesItsOwnText) {
    StoreEntriesWithFiles({"Alpha", "Beta"});
    Start();
    AnotherProgramAddsAardvark();
    const std::vector<std::string> names{"Aardvark", "Alpha", "Beta"};
    for (int k = 1; k <= 3; ++k) {
        ChooseEntry(k);
        ASSERT_EQ(desktop.popups.back().items.size(), 3u);
        EXPECT_EQ(desktop.popups.back().items[k - 1].caption, names[k - 1]);
        EXPECT_EQ(desktop.clipboard, names[k - 1] + " text");
        EXPECT_EQ(BulletPositions(), std::vector<int>{k - 1});
    }
    EXPECT_TRUE(desktop.messages.empty());
}

TEST_F(StoreWatchTest, AReportWhileAMenuIsOpenWaitsUntilItHasClosed) {
    StoreEntriesWithFiles({"Alpha", "Beta"});
    Start();
    std::vector<std::string> whileOpen;
    desktop.whilePopupOpen = [&] {
        AnotherProgramAddsAardvark();
        desktop.ReportFolderChange(StoreFolder());
        whileOpen = VisibleEntryCaptions();
        desktop.whilePopupOpen = nullptr;
    };
    Callback(ui::kLeftButtonDown);  // the command menu, dismissed

    EXPECT_EQ(whileOpen, (std::vector<std::string>{"Alpha", "Beta"}));
    EXPECT_EQ(VisibleEntryCaptions(), (std::vector<std::string>{"Aardvark", "Alpha", "Beta"}));
}

// With a Setup window open already, the Setup command's program only brings
// that window forward and ends at once; the menu then follows what the open
// window stores, through the watch.
TEST_F(StoreWatchTest, SetupCommandWhileSetupIsOpenFollowsItsLaterChanges) {
    StoreEntriesWithFiles({"Alpha", "Beta"});
    desktop.AddFile(kSetupProgram);
    Start();
    ChooseFromMenu(ui::kLeftButtonDown, 0);  // "&Setup": the program ends at once
    ASSERT_EQ(desktop.programsStarted, std::vector<std::string>{kSetupProgram});
    EXPECT_EQ(VisibleEntryCaptions(), (std::vector<std::string>{"Alpha", "Beta"}));

    AnotherProgramAddsAardvark();  // the open window saves
    ASSERT_TRUE(desktop.ReportFolderChange(StoreFolder()));
    EXPECT_EQ(VisibleEntryCaptions(), (std::vector<std::string>{"Aardvark", "Alpha", "Beta"}));
}

struct ChoiceCase {
    const char* name;
    std::vector<Entry> storedWhileOpen;  // what the store holds when the choice is made
    int chosen;                          // an item of the menu as shown: Alpha, Beta
    std::string copied;                  // empty: nothing copied, the user is told
    std::vector<int> bullets;
};

void PrintTo(const ChoiceCase& c, std::ostream* out) {
    *out << c.name;
}

class ChoiceWhileTheStoreChangesTest : public StoreWatchTest,
                                       public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(ChoiceWhileTheStoreChangesTest, TheChosenNameDecides) {
    const ChoiceCase& test = GetParam();
    StoreEntriesWithFiles({"Alpha", "Beta"});
    desktop.AddFile("/notes/Aardvark.txt", "Aardvark text");
    desktop.AddFile("/notes/Other.txt", "Other text");
    Start();
    desktop.whilePopupOpen = [&] { StoreEntries(test.storedWhileOpen); };
    ChooseEntry(test.chosen);

    if (test.copied.empty()) {
        EXPECT_FALSE(desktop.clipboard.has_value());
        ASSERT_EQ(desktop.messages.size(), 1u);
        EXPECT_EQ(desktop.messages[0].text, tray::kEntriesChanged);
    } else {
        EXPECT_EQ(desktop.clipboard, test.copied);
        EXPECT_TRUE(desktop.messages.empty());
    }
    EXPECT_EQ(BulletPositions(), test.bullets);
    std::vector<std::string> stored;
    for (const Entry& entry : test.storedWhileOpen) {
        stored.push_back(entry.name);
    }
    EXPECT_EQ(VisibleEntryCaptions(), stored);
}

const std::vector<ChoiceCase> kChoiceCases = {
    {.name = "NameMovedDown",
     .storedWhileOpen = {{"Aardvark", "/notes/Aardvark.txt"},
                         {"Alpha", "/notes/Alpha.txt"},
                         {"Beta", "/notes/Beta.txt"}},
     .chosen = 1,
     .copied = "Alpha text",
     .bullets = {1}},
    {.name = "NameStaysWithANewPath",
     .storedWhileOpen = {{"Alpha", "/notes/Other.txt"}, {"Beta", "/notes/Beta.txt"}},
     .chosen = 1,
     .copied = "Other text",
     .bullets = {0}},
    {.name = "NameGone",
     .storedWhileOpen = {{"Aardvark", "/notes/Aardvark.txt"}, {"Beta", "/notes/Beta.txt"}},
     .chosen = 1,
     .copied = "",
     .bullets = {}},
    {.name = "NameTwiceElsewhere",
     .storedWhileOpen = {{"Aardvark", "/notes/Aardvark.txt"},
                         {"Alpha", "/notes/Alpha.txt"},
                         {"Beta", "/notes/Beta.txt"},
                         {"Beta", "/notes/Other.txt"}},
     .chosen = 2,
     .copied = "",
     .bullets = {}},
    {.name = "NameTwiceOneOfThemInPlace",
     .storedWhileOpen = {{"Alpha", "/notes/Alpha.txt"},
                         {"Beta", "/notes/Beta.txt"},
                         {"Beta", "/notes/Other.txt"}},
     .chosen = 2,
     .copied = "Beta text",
     .bullets = {1}},
    {.name = "OnlyTheCaseDiffers",
     .storedWhileOpen = {{"alpha", "/notes/Other.txt"}, {"Beta", "/notes/Beta.txt"}},
     .chosen = 1,
     .copied = "",
     .bullets = {}},
};

INSTANTIATE_TEST_SUITE_P(Changes, ChoiceWhileTheStoreChangesTest, ::testing::ValuesIn(kChoiceCases),
                         testsupport::NameFrom<&ChoiceCase::name>{});

}  // namespace
}  // namespace tray_testing
