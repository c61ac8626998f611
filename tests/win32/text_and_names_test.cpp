// The Win32 layer's conversions and names that need no window.
#include <gtest/gtest.h>

#include "tests/support/case_names.h"

#include <string>

#include "desktop/win32/files.h"
#include "desktop/win32/instance_mutex.h"
#include "desktop/win32/message_box.h"
#include "desktop/win32/processes.h"
#include "desktop/win32/user_sid.h"
#include "desktop/win32/wide_text.h"
#include "desktop/win32/wildcard.h"
#include "tests/support/ui_printers.h"

namespace {

using namespace desktop::win32;

TEST(WideTextTest, RoundTripsTextOutsideTheBasicPlane) {
    // The four bytes F0 9F 98 80 are U+1F600, which takes two UTF-16 units, D83D and DE00; going
    // back must join them into one character again.
    const std::string text = "Grüße \xF0\x9F\x98\x80 ✓";
    const std::wstring wide = Widen(text);
    EXPECT_EQ(wide, L"Grüße \U0001F600 ✓");
    EXPECT_EQ(Narrow(wide), text);
}

TEST(WideTextTest, BytesThatAreNotUtf8BecomeReplacementCharacters) {
    // FF occurs nowhere in UTF-8. It becomes one U+FFFD and the letters on both sides stay. The
    // literal is in two parts because \xFF directly before b would be read as one longer hex
    // escape.
    EXPECT_EQ(Widen("a\xFF"
                    "b"),
              L"a\uFFFDb");
}

struct IndexCase {
    int characters;
    int units;
};

void PrintTo(const IndexCase& c, std::ostream* out) {
    *out << "Characters" + std::to_string(c.characters);
}

class PositionTest : public testing::TestWithParam<IndexCase> {};

// "a", a surrogate pair, "b": characters 0 1 2 3 at units 0 1 3 4.
TEST_P(PositionTest, CountsASurrogatePairAsOneCharacter) {
    const std::wstring text = L"a\U0001F600b";
    EXPECT_EQ(Utf16Index(text, GetParam().characters), GetParam().units);
    EXPECT_EQ(CharacterIndex(text, GetParam().units), GetParam().characters);
}

// Position 3 (unit 4) is the end of the text, so the end converts both ways as well. Unit 2 is
// left out, as it lies inside the surrogate pair.
INSTANTIATE_TEST_SUITE_P(Positions, PositionTest,
                         testing::Values(IndexCase{0, 0}, IndexCase{1, 1}, IndexCase{2, 3},
                                         IndexCase{3, 4}),
                         [](const auto& caseInfo) {
                             const auto& c = caseInfo.param;
                             return "Characters" + std::to_string(c.characters);
                         });

TEST(PositionTest, APositionPastTheEndGivesTheEnd) {
    EXPECT_EQ(Utf16Index(L"ab", 7), 2);
    EXPECT_EQ(CharacterIndex(L"ab", 7), 2);
}

struct PatternCase {
    const wchar_t* name;
    const wchar_t* pattern;
    bool matches;
};

// Builds a case name from both the name and the pattern, since GoogleTest wants the names in a
// suite to be distinct.
std::string PatternCaseName(const PatternCase& c) {
    const auto narrow = [](const wchar_t* text) {
        std::string bytes;
        for (; *text != L'\0'; ++text) {
            // The cast keeps one byte per unit, which is enough for these cases: ü is FC and ß is
            // DF. It affects the case's name, not the match.
            bytes += static_cast<char>(*text);
        }
        return bytes;
    };
    return testsupport::SpelledName(narrow(c.name)) + "Against" +
           testsupport::SpelledName(narrow(c.pattern));
}

void PrintTo(const PatternCase& c, std::ostream* out) {
    *out << PatternCaseName(c);
}

class PatternTest : public testing::TestWithParam<PatternCase> {};

TEST_P(PatternTest, MatchesTheWholeNameWithoutRegardToCase) {
    EXPECT_EQ(MatchesPattern(GetParam().name, GetParam().pattern), GetParam().matches)
        << testing::PrintToString(std::wstring(GetParam().name)) << " ~ "
        << testing::PrintToString(std::wstring(GetParam().pattern));
}

// For abcabd against *abd the first ab is followed by c, so the star has to give up that try and
// take abc before the rest fits. A question mark stands for exactly one character, so a? refuses
// a, while a star may stand for none, as .tmp and the empty name show.
INSTANTIATE_TEST_SUITE_P(
    Patterns, PatternTest,
    testing::Values(PatternCase{L"a.tmp", L"*.tmp", true}, PatternCase{L"A.TMP", L"*.tmp", true},
                    PatternCase{L"Grüße.TMP", L"*.tmp", true},
                    // What the short-name match of the platform's search would let through.
                    PatternCase{L"notes.tmpl", L"*.tmp", false},
                    PatternCase{L"x.tmp.txt", L"*.tmp", false},
                    PatternCase{L".tmp", L"*.tmp", true}, PatternCase{L"ab", L"a?", true},
                    PatternCase{L"a", L"a?", false}, PatternCase{L"abc", L"*b*", true},
                    PatternCase{L"abcabd", L"*abd", true}, PatternCase{L"", L"*", true},
                    PatternCase{L"x", L"", false}),
    [](const auto& caseInfo) { return PatternCaseName(caseInfo.param); });

TEST(InstanceMutexTest, TheSecondHolderOfANameFindsItTakenUntilTheFirstGoes) {
    // The process id keeps this name apart from that of another test run going on at the same
    // time.
    const std::string program = "win32-tests-" + std::to_string(::GetCurrentProcessId());
    {
        const InstanceMutex first(program);
        EXPECT_FALSE(first.AnotherInstance());
        const InstanceMutex second(program);
        EXPECT_TRUE(second.AnotherInstance());
    }
    // Both earlier holders went at the end of the block, so nothing should hold the name now; if
    // one had kept it, this object would still find another instance.
    const InstanceMutex later(program);
    EXPECT_FALSE(later.AnotherInstance());
}

TEST(InstanceMutexTest, TheNameLivesInTheSessionAndNamesTheUser) {
    const std::wstring user = CurrentUserSid();
    // With 0 as its position, rfind tries the start of the text alone, so this is a test for the
    // prefix.
    EXPECT_EQ(user.rfind(L"S-1-", 0), 0u) << Narrow(user);
    EXPECT_EQ(InstanceMutexName("mavtray"), L"Local\\Clipmaven.mavtray." + user);
}

TEST(ProcessesTest, TheCommandLineIsThePathInQuotationMarks) {
    EXPECT_EQ(QuotedCommandLine(L"C:\\Program Files\\Clipmaven\\mavconf.exe"),
              L"\"C:\\Program Files\\Clipmaven\\mavconf.exe\"");
}

struct FolderCase {
    const char* file;
    const char* folder;
};

void PrintTo(const FolderCase& c, std::ostream* out) {
    *out << c.file;
}

class FolderOfFileTest : public testing::TestWithParam<FolderCase> {};

TEST_P(FolderOfFileTest, KeepsTheBackslashOfADrivesRootOnly) {
    EXPECT_EQ(FolderOfFile(GetParam().file), GetParam().folder);
}

INSTANTIATE_TEST_SUITE_P(Folders, FolderOfFileTest,
                         testing::Values(FolderCase{"C:\\mavtray.exe", "C:\\"},
                                         FolderCase{"C:\\Program Files\\Clipmaven\\mavtray.exe",
                                                    "C:\\Program Files\\Clipmaven"},
                                         FolderCase{"\\\\server\\share\\mavtray.exe",
                                                    "\\\\server\\share"},
                                         FolderCase{"mavtray.exe", ""}),
                         testsupport::NameFrom<&FolderCase::file>{});

struct DriveCase {
    const char* path;
    const char* drive;
};

void PrintTo(const DriveCase& c, std::ostream* out) {
    *out << c.path;
}

class DriveOfTest : public testing::TestWithParam<DriveCase> {};

// The drive letter comes back in upper case and with a backslash, even for D: alone. A share needs
// both server and share name, so \\server gives an empty text, as a relative or empty path does.
TEST_P(DriveOfTest, GivesTheRootOfTheDriveOrShare) {
    EXPECT_EQ(Files().DriveOf(GetParam().path), GetParam().drive);
}

INSTANTIATE_TEST_SUITE_P(
    Drives, DriveOfTest,
    testing::Values(DriveCase{"c:\\texts\\a.txt", "C:\\"}, DriveCase{"D:", "D:\\"},
                    DriveCase{"\\\\server\\share\\texts", "\\\\server\\share\\"},
                    DriveCase{"\\\\server", ""}, DriveCase{"texts\\a.txt", ""}, DriveCase{"", ""}),
    testsupport::NameFrom<&DriveCase::path>{});

TEST(MessageBoxTest, ABoxThatCannotBeShownAnswersWithItsLastButton) {
    EXPECT_EQ(AnswerWithoutBox(ui::MessageStyle::QuestionYesNo), ui::MessageAnswer::No);
    EXPECT_EQ(AnswerWithoutBox(ui::MessageStyle::Exclamation), ui::MessageAnswer::Ok);
    EXPECT_EQ(AnswerWithoutBox(ui::MessageStyle::CriticalSystemModal), ui::MessageAnswer::Ok);
    // The cast makes a style out of the Win32 flag, to try a box whose last button is Cancel.
    EXPECT_EQ(AnswerWithoutBox(static_cast<ui::MessageStyle>(MB_OKCANCEL)),
              ui::MessageAnswer::Cancel);
}

}  // namespace
