/*
 * Checks what happens when the user chooses an entry from the tray menu: the entry's file is read,
 * its text goes to the clipboard, a beep may sound and the bullet moves to that entry. Each test
 * stores entries and scripts the fake desktop, then calls Start and ChooseEntry and looks at what
 * the desktop recorded. ChooseEntry counts entries from 1, while BulletPositions counts from 0.
 * Where a copy is meant to fail, an earlier copy usually sets the clipboard, bullet and beep count
 * that must stay as they were.
 */
#include <gtest/gtest.h>

#include "tests/support/case_names.h"
#include "tests/tray/tray_fixture.h"

namespace tray_testing {
namespace {

// The file's raw bytes and the text expected from them. Both are std::string rather than C
// strings, so that a case can hold a NUL character.
struct CopyCase {
    const char* what;
    std::string bytes;
    std::string clipboard;
};

// The cases of the tables here print as their `what` text.
using testsupport::PrintTo;

class CopyTextTest : public TrayTest, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(CopyTextTest, PutsTheFilesTextOnTheClipboard) {
    desktop.AddFile("/notes/entry.txt", GetParam().bytes);
    StoreEntries({{"Entry", "/notes/entry.txt"}});
    // An old value must be replaced even by an empty file: the clipboard then holds an empty text,
    // which differs from nullopt and from what it held before.
    desktop.clipboard = "held before";
    Start();
    ChooseEntry(1);

    EXPECT_EQ(desktop.clipboard, GetParam().clipboard);
    EXPECT_TRUE(desktop.messages.empty());
    EXPECT_EQ(BulletPositions(), std::vector<int>{0});
}

// Line ends and tabs pass unchanged and a UTF-8 byte order mark is dropped. Bytes that are not
// valid UTF-8 are taken as Windows-1252: E9 becomes C3 A9, and 80 becomes E2 82 AC. The literal is
// split before the "e" because a hex escape would otherwise take that letter as another digit, and
// the explicit length 3 keeps the text after the NUL.
INSTANTIATE_TEST_SUITE_P(Files, CopyTextTest,
                         ::testing::Values(CopyCase{"lines", "Dear Sir,\r\n\r\nyours\n\tAnn\r\n",
                                                    "Dear Sir,\r\n\r\nyours\n\tAnn\r\n"},
                                           CopyCase{"utf8",
                                                    "Stra\xC3\x9F"
                                                    "e \xE2\x82\xAC \xE6\x97\xA5",
                                                    "Stra\xC3\x9F"
                                                    "e \xE2\x82\xAC \xE6\x97\xA5"},
                                           CopyCase{"bom", "\xEF\xBB\xBFsigned", "signed"},
                                           CopyCase{"windows_1252", "caf\xE9 \x80\x93",
                                                    "caf\xC3\xA9 \xE2\x82\xAC\xE2\x80\x9C"},
                                           CopyCase{"nul_inside", std::string("a\0b", 3),
                                                    std::string("a\0b", 3)},
                                           CopyCase{"empty_file", "", ""}),
                         testsupport::NameFromWhat{});

// A setting that was not stored and one stored as empty text are different cases: the first beeps,
// the second does not.
struct SoundCase {
    const char* what;
    std::optional<std::string> sound;  // nullopt: not stored
    int beeps;
};

class BeepTest : public TrayTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(BeepTest, BeepsOnlyForAudioVerification) {
    StoreEntriesWithFiles({"Alpha"});
    // Left out for nullopt, so that the program meets a store without the key.
    if (GetParam().sound) {
        ASSERT_TRUE(store.Save(settings::kOptionsSection, settings::kSoundKey, *GetParam().sound));
    }
    Start();
    ChooseEntry(1);

    EXPECT_EQ(desktop.clipboard, "Alpha text");
    EXPECT_EQ(desktop.beeps, GetParam().beeps);
}

// Only the exact text turns a stored setting on: a difference in case alone gives silence. A
// missing key counts as on.
INSTANTIATE_TEST_SUITE_P(
    Sounds, BeepTest,
    ::testing::Values(SoundCase{.what = "missing", .sound = std::nullopt, .beeps = 1},
                      SoundCase{.what = "on", .sound = "Audio Verification", .beeps = 1},
                      SoundCase{.what = "off", .sound = "No Audio Verification", .beeps = 0},
                      SoundCase{.what = "other_case", .sound = "audio verification", .beeps = 0},
                      SoundCase{.what = "empty", .sound = "", .beeps = 0}),
    testsupport::NameFromWhat{});

struct FailedReadCase {
    const char* what;
    const char* path;  // of entry 2
    const char* message;
};

// Entry 1 was copied first; then entry 2's read fails.
class FailedReadTest : public TrayTest, public ::testing::WithParamInterface<FailedReadCase> {
protected:
    // Runs before each case and ends with entry 1 copied, so the test starts with one beep, the
    // bullet at position 0 and "first text" on the clipboard. "/notes/gone.txt" is deliberately
    // not added.
    void SetUp() override {
        desktop.AddFile("/notes/first.txt", "first text");
        desktop.AddFolder("/notes/Folder");
        desktop.AddFile("/notes/Pipe", {.kind = fake::FakeDesktop::FileKind::Fifo,
                                        .bytes = {},
                                        .readable = true,
                                        .readOnly = false,
                                        .inUse = false});
        // The file exists but cannot be read, which must give a different message from a missing
        // path.
        desktop.AddFile("/notes/Locked.txt", {.kind = fake::FakeDesktop::FileKind::Regular,
                                              .bytes = "secret",
                                              .readable = false,
                                              .readOnly = false,
                                              .inUse = false});
        StoreEntries({{"First", "/notes/first.txt"}, {"Second", GetParam().path}});
        Start();
        ChooseEntry(1);
    }
};

TEST_P(FailedReadTest, ReportsAndLeavesClipboardAndBulletAlone) {
    ChooseEntry(2);

    // Stops the test here if no message came, since the next lines index the first one.
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text, GetParam().message);
    EXPECT_EQ(desktop.messages[0].style, ui::MessageStyle::Exclamation);
    EXPECT_EQ(desktop.messages[0].title, "Clipmaven");
    EXPECT_EQ(desktop.clipboard, "first text");
    // This one beep is from entry 1's copy in SetUp; the failed copy adds none.
    EXPECT_EQ(desktop.beeps, 1);
    EXPECT_EQ(BulletPositions(), std::vector<int>{0});
    EXPECT_EQ(Form().EntryText(), "first text");
}

// A path that is missing, empty or a folder counts as not found. Something that exists there but
// gives no text, a fifo or an unreadable file, is named in the message with its path in capitals.
INSTANTIATE_TEST_SUITE_P(
    Reads, FailedReadTest,
    ::testing::Values(FailedReadCase{"missing_file", "/notes/gone.txt", "Path not found!"},
                      FailedReadCase{"empty_path", "", "Path not found!"},
                      FailedReadCase{"folder", "/notes/Folder", "Path not found!"},
                      FailedReadCase{"fifo", "/notes/Pipe",
                                     "/NOTES/PIPE is not a valid text file."},
                      FailedReadCase{"unreadable", "/notes/Locked.txt",
                                     "/NOTES/LOCKED.TXT is not a valid text file."}),
    testsupport::NameFromWhat{});

// With no earlier copy there is no bullet to keep, and the failure must not give the entry one.
TEST_F(TrayTest, FailedReadBeforeAnyCopyPutsNothingOnTheClipboard) {
    StoreEntries({{"Gone", "/notes/gone.txt"}});
    desktop.clipboard = "held before";
    Start();
    ChooseEntry(1);

    EXPECT_EQ(desktop.clipboard, "held before");
    EXPECT_TRUE(BulletPositions().empty());
}

TEST_F(TrayTest, EntryWithoutPathKeyReportsPathNotFound) {
    StoreEntriesWithFiles({"Alpha"});
    // The count is raised to 2 and entry 2 gets a name but no path key, so it can be chosen from
    // the menu and fails only when its path is looked up.
    ASSERT_TRUE(store.Save(settings::kCountSection, settings::kNumberKey, "2"));
    ASSERT_TRUE(store.Save(settings::TextSection(2), settings::kNameKey, "No path"));
    Start();
    ChooseEntry(2);

    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text, "Path not found!");
}

TEST_F(TrayTest, BulletMovesWithinTheEntries) {
    StoreEntriesWithFiles({"A", "B", "C", "D", "E"});
    Start();
    ChooseEntry(3);

    EXPECT_EQ(desktop.clipboard, "C text");
    EXPECT_EQ(BulletPositions(), std::vector<int>{2});
    ASSERT_EQ(desktop.popups.size(), 1u);

    ChooseEntry(1);

    EXPECT_EQ(desktop.clipboard, "A text");
    EXPECT_EQ(BulletPositions(), std::vector<int>{0});
    ASSERT_EQ(desktop.popups.size(), 2u);
    // The second popup was recorded before its choice took effect, so it still marks C at position
    // 2, though the bullet has since moved to A at position 0.
    const auto& shown = desktop.popups[1].items;
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_TRUE(shown[2].radioChecked);
    EXPECT_FALSE(shown[0].radioChecked);
}

// The parameter is the text stored as the count while the menu is open.
class CountNotANumberTest : public TrayTest, public ::testing::WithParamInterface<const char*> {};

// The count changes while the menu is open: the chosen entry is no longer
// one the store lists, so nothing is copied and the user is told.
TEST_P(CountNotANumberTest, ChoiceAfterTheCountTurnedIntoNoNumberIsReported) {
    StoreEntriesWithFiles({"A", "B", "C"});
    Start();
    ChooseEntry(1);
    // Set after the first copy, so that only the second menu is affected. The hook runs before the
    // choice is made, so entry 3 was offered under the old count and is handled under the new one.
    desktop.whilePopupOpen = [this] {
        ASSERT_TRUE(store.Save(settings::kCountSection, settings::kNumberKey, GetParam()));
    };
    ChooseEntry(3);

    EXPECT_EQ(desktop.clipboard, "A text");
    EXPECT_EQ(desktop.beeps, 1);
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text, tray::kEntriesChanged);
    // The bullet of entry 1 goes too, although its text stays on the clipboard.
    EXPECT_TRUE(BulletPositions().empty());
}

// "3x" must not be read as 3, because entry 3 would then be a valid choice. "0" and "-1" are
// numbers but list no entries, and 99999999999 does not fit in a 32-bit integer.
INSTANTIATE_TEST_SUITE_P(Counts, CountNotANumberTest,
                         ::testing::Values("3x", "", "abc", "0", "-1", "99999999999"),
                         [](const auto& caseInfo) {
                             // GoogleTest takes only letters, digits and underscores in these
                             // names, so values such as "" and "-1" have to be spelled out.
                             return testsupport::SpelledName(caseInfo.param);
                         });

// The bullet's range runs to the stored count; positions beyond the items
// are passed over and the bullet still moves.
TEST_F(TrayTest, CountAboveTheItemsStillMovesTheBullet) {
    StoreEntriesWithFiles({"A", "B"});
    Start();
    ChooseEntry(1);
    // Now the count covers positions 0 to 4 while the menu has entries only at 0 and 1.
    ASSERT_TRUE(store.Save(settings::kCountSection, settings::kNumberKey, "5"));
    ChooseEntry(2);

    EXPECT_EQ(desktop.clipboard, "B text");
    EXPECT_EQ(BulletPositions(), std::vector<int>{1});
}

// The empty second name ends the list: C is not shown either, although its name is stored and the
// count includes it.
TEST_F(TrayTest, CountOfThreeWithTheSecondNameMissingGivesTheFirstItsBullet) {
    StoreEntriesWithFiles({"A", "B", "C"});
    ASSERT_TRUE(store.Save(settings::TextSection(2), settings::kNameKey, ""));
    Start();
    ASSERT_EQ(VisibleEntryCaptions(), std::vector<std::string>{"A"});
    ChooseEntry(1);

    EXPECT_EQ(desktop.clipboard, "A text");
    EXPECT_EQ(BulletPositions(), std::vector<int>{0});
}

// Unlike a text that is too large, a plain refusal by the clipboard shows no message; the bullet
// still stays with the entry copied last.
TEST_F(TrayTest, ClipboardThatRefusesTheTextLeavesTheBullet) {
    StoreEntriesWithFiles({"A", "B"});
    Start();
    ChooseEntry(1);
    desktop.clipboardFails = true;
    ChooseEntry(2);

    EXPECT_EQ(BulletPositions(), std::vector<int>{0});
    EXPECT_TRUE(desktop.messages.empty());
}

// The entry text and the clipboard hold one copy of the text between them.
TEST_F(TrayTest, ClipboardSharesTheEntryTextInsteadOfCopyingIt) {
    StoreEntriesWithFiles({"A"});
    Start();
    ChooseEntry(1);

    ASSERT_NE(desktop.clipboardShared, nullptr);
    // Compares addresses, since an equal copy of the text would pass a comparison of contents.
    EXPECT_EQ(desktop.clipboardShared.get(), &Form().EntryText());
    EXPECT_EQ(*desktop.clipboardShared, "A text");
}

// Letting a large text go takes milliseconds: the text copied before is let
// go only once the clipboard has been given the new one, also when another
// program has taken the clipboard meanwhile.
TEST_F(TrayTest, TheTextCopiedBeforeIsLetGoOnlyOnceTheClipboardHasTheNewOne) {
    StoreEntriesWithFiles({"A", "B"});
    Start();
    ChooseEntry(1);
    // A weak pointer watches the first text without keeping it alive.
    const std::weak_ptr<const std::string> before = desktop.clipboardShared;
    // Drops the desktop's own share, as when another program takes the clipboard. From here on
    // only the program can keep the first text alive.
    desktop.clipboardShared.reset();
    bool heldWhenSet = false;
    // Runs inside the second copy, just before the desktop takes the new text; the first text must
    // still exist at that moment and be gone when the copy is over.
    desktop.onClipboardSet = [&] { heldWhenSet = !before.expired(); };
    ChooseEntry(2);

    EXPECT_TRUE(heldWhenSet);
    EXPECT_TRUE(before.expired());
    EXPECT_EQ(desktop.clipboard, "B text");
}

// Each case makes one step fail: readAs the reading of the file, clipboardTooLarge the handing
// over of a text that was read.
struct TooLargeCase {
    const char* what;
    std::optional<ui::ReadFailure> readAs;
    bool clipboardTooLarge;
};

// Entry 1 was copied; entry 2 does not fit in memory, when read or when put
// on the clipboard.
class TooLargeTest : public TrayTest, public ::testing::WithParamInterface<TooLargeCase> {};

TEST_P(TooLargeTest, ReportsAndLeavesClipboardAndBulletAlone) {
    desktop.AddFile("/notes/first.txt", "first text");
    desktop.AddFile("/notes/Huge.txt", "huge text");
    if (GetParam().readAs) {
        desktop.readFailures["/notes/Huge.txt"] = *GetParam().readAs;
    }
    StoreEntries({{"First", "/notes/first.txt"}, {"Huge", "/notes/Huge.txt"}});
    Start();
    ChooseEntry(1);
    // Set only after entry 1 was copied, or that copy would fail as well.
    desktop.clipboardTooLarge = GetParam().clipboardTooLarge;
    ChooseEntry(2);

    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text, "/NOTES/HUGE.TXT is too large to put on the clipboard.");
    EXPECT_EQ(desktop.messages[0].style, ui::MessageStyle::Exclamation);
    EXPECT_EQ(desktop.messages[0].title, "Clipmaven");
    EXPECT_EQ(desktop.clipboard, "first text");
    EXPECT_EQ(BulletPositions(), std::vector<int>{0});
}

INSTANTIATE_TEST_SUITE_P(Steps, TooLargeTest,
                         ::testing::Values(TooLargeCase{.what = "file",
                                                        .readAs = ui::ReadFailure::TooLarge,
                                                        .clipboardTooLarge = false},
                                           TooLargeCase{.what = "clipboard",
                                                        .readAs = std::nullopt,
                                                        .clipboardTooLarge = true}),
                         testsupport::NameFromWhat{});

// Entry 2 was chosen while entry 1's file was read: entry 1's read ends
// without a word, and what entry 2 did stays.
TEST_F(TrayTest, AReadOvertakenByALaterChoiceEndsSilently) {
    desktop.AddFile("/notes/slow.txt", "slow text");
    // The overtaken read is scripted through its result. Nothing runs at the same time here: entry
    // 2 is copied first, so that its results are there to be kept when entry 1's read ends.
    desktop.readFailures["/notes/slow.txt"] = ui::ReadFailure::Superseded;
    StoreEntriesWithFiles({"Alpha", "Beta"});
    ASSERT_TRUE(store.Save(settings::TextSection(1), settings::kPathKey, "/notes/slow.txt"));
    Start();
    ChooseEntry(2);
    ChooseEntry(1);

    EXPECT_TRUE(desktop.messages.empty());
    EXPECT_EQ(desktop.clipboard, "Beta text");
    EXPECT_EQ(Form().EntryText(), "Beta text");
    EXPECT_EQ(BulletPositions(), std::vector<int>{1});
    EXPECT_EQ(desktop.beeps, 1);
}

TEST_F(TrayTest, EntryPathIsReadAtEveryCopy) {
    StoreEntriesWithFiles({"A", "B"});
    Start();
    // Entry 1 is pointed at B's file after Start, so getting "B text" shows that the path was not
    // remembered from the start.
    ASSERT_TRUE(store.Save(settings::TextSection(1), settings::kPathKey, "/notes/B.txt"));
    ChooseEntry(1);

    EXPECT_EQ(desktop.clipboard, "B text");
}

}  // namespace
}  // namespace tray_testing
