// Entry files saved as UTF-16 with a byte order mark, in both byte orders,
// through the one decoding that the copy command uses.
#include <string>

#include <gtest/gtest.h>

#include "tests/support/case_names.h"
#include "tests/tray/tray_fixture.h"
#include "tray/entry_text_decoding.h"

namespace {

struct Utf16Case {
    const char* what;
    std::string littleEndian;  // the code units after the mark, low byte first
    std::string text;          // the UTF-8 it stands for
};

// The cases of the tables here print as their `what` text.
using testsupport::PrintTo;

// The same code units give the same text in either byte order.
std::string Swapped(const std::string& bytes) {
    std::string swapped = bytes;
    for (std::size_t at = 0; at + 1 < swapped.size(); at += 2) {
        std::swap(swapped[at], swapped[at + 1]);
    }
    return swapped;
}

const std::string kLittleMark = "\xFF\xFE";
const std::string kBigMark = "\xFE\xFF";

class Utf16EntryTextTest : public ::testing::TestWithParam<Utf16Case> {};

TEST_P(Utf16EntryTextTest, LittleEndianWithItsMark) {
    EXPECT_EQ(tray::DecodeEntryText(kLittleMark + GetParam().littleEndian), GetParam().text);
}

TEST_P(Utf16EntryTextTest, BigEndianWithItsMark) {
    EXPECT_EQ(tray::DecodeEntryText(kBigMark + Swapped(GetParam().littleEndian)), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Utf16EntryTextTest,
    ::testing::Values(
        Utf16Case{"only the mark", "", ""},
        Utf16Case{"ascii and line ends", std::string("h\0i\0\r\0\n\0", 8), "hi\r\n"},
        Utf16Case{"latin and euro", std::string("\xE9\0\xAC\x20", 4), "\xC3\xA9\xE2\x82\xAC"},
        Utf16Case{"cjk", std::string("\xE5\x65\x2C\x67", 4), "\xE6\x97\xA5\xE6\x9C\xAC"},
        Utf16Case{"nul kept", std::string("a\0\0\0b\0", 6), std::string("a\0b", 3)},
        Utf16Case{"inner mark kept", std::string("\xFF\xFE", 2), "\xEF\xBB\xBF"},
        Utf16Case{"surrogate pair", std::string("\x3D\xD8\x00\xDE", 4), "\xF0\x9F\x98\x80"},
        Utf16Case{"highest code point", std::string("\xFF\xDB\xFF\xDF", 4), "\xF4\x8F\xBF\xBF"},
        Utf16Case{"high surrogate at the end", std::string("a\0\x3D\xD8", 4), "a\xEF\xBF\xBD"},
        Utf16Case{"high surrogate before a letter", std::string("\x3D\xD8x\0", 4), "\xEF\xBF\xBDx"},
        Utf16Case{"two high surrogates then a low", std::string("\x3D\xD8\x3D\xD8\x00\xDE", 6),
                  "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
        Utf16Case{"low surrogate alone", std::string("\x00\xDEx\0", 4), "\xEF\xBF\xBDx"},
        Utf16Case{"odd last byte", std::string("a\0b", 3), "a\xEF\xBF\xBD"}),
    testsupport::NameFromWhat{});

// Bytes without a mark are not UTF-16, though they may look like it.
struct UnmarkedCase {
    const char* what;
    std::string bytes;
    std::string text;
};

class UnmarkedEntryTextTest : public ::testing::TestWithParam<UnmarkedCase> {};

TEST_P(UnmarkedEntryTextTest, IsReadAsUtf8OrWindows1252) {
    EXPECT_EQ(tray::DecodeEntryText(GetParam().bytes), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, UnmarkedEntryTextTest,
    ::testing::Values(UnmarkedCase{"utf16 without mark", std::string("h\0i\0", 4),
                                   std::string("h\0i\0", 4)},
                      UnmarkedCase{"mark past the start", "a\xFF\xFE", "a\xC3\xBF\xC3\xBE"},
                      UnmarkedCase{"one byte of a mark", "\xFF", "\xC3\xBF"},
                      UnmarkedCase{"utf8 mark", "\xEF\xBB\xBFok", "ok"}),
    testsupport::NameFromWhat{});

}  // namespace

namespace tray_testing {
namespace {

// The copy command puts the decoded text on the clipboard, not the bytes.
TEST_F(TrayTest, CopiesAUtf16FileAsItsText) {
    desktop.AddFile("/notes/unicode.txt", std::string("\xFF\xFE"
                                                      "D\0e\0a\0r\0 \0\xAC\x20",
                                                      14));
    StoreEntries({{"Unicode", "/notes/unicode.txt"}});
    Start();
    ChooseEntry(1);

    EXPECT_EQ(desktop.clipboard, "Dear \xE2\x82\xAC");
    EXPECT_TRUE(desktop.messages.empty());
}

}  // namespace
}  // namespace tray_testing
