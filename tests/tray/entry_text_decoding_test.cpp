/*
 * Checks how the raw bytes of an entry become UTF-8 text. Bytes that already form valid UTF-8 pass
 * through, less one leading byte order mark; if the bytes are not valid as a whole, each one is
 * read as a Windows-1252 character. A table of literal numbers pins the mapping of single bytes,
 * and the test over all 256 byte values then takes its expected values from that same mapping
 * function.
 */
#include <cctype>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/case_names.h"

#include "settings/utf8.h"
#include "tray/entry_text_decoding.h"

namespace {

struct CodePageRow {
    unsigned char byte;
    char32_t codePoint;
};

// Windows-1252, the range in which it differs from Latin-1, and samples of
// the rest.
constexpr CodePageRow kCodePage[] = {
    {0x80, 0x20AC}, {0x81, 0x0081}, {0x82, 0x201A}, {0x83, 0x0192}, {0x84, 0x201E}, {0x85, 0x2026},
    {0x86, 0x2020}, {0x87, 0x2021}, {0x88, 0x02C6}, {0x89, 0x2030}, {0x8A, 0x0160}, {0x8B, 0x2039},
    {0x8C, 0x0152}, {0x8D, 0x008D}, {0x8E, 0x017D}, {0x8F, 0x008F}, {0x90, 0x0090}, {0x91, 0x2018},
    {0x92, 0x2019}, {0x93, 0x201C}, {0x94, 0x201D}, {0x95, 0x2022}, {0x96, 0x2013}, {0x97, 0x2014},
    {0x98, 0x02DC}, {0x99, 0x2122}, {0x9A, 0x0161}, {0x9B, 0x203A}, {0x9C, 0x0153}, {0x9D, 0x009D},
    {0x9E, 0x017E}, {0x9F, 0x0178}, {0x00, 0x0000}, {0x41, 0x0041}, {0x7F, 0x007F}, {0xA0, 0x00A0},
    {0xC4, 0x00C4}, {0xE9, 0x00E9}, {0xFF, 0x00FF},
};

TEST(EntryTextDecoding, Windows1252Table) {
    for (const CodePageRow& row : kCodePage) {
        // The byte is widened to int because streaming an unsigned char would print a character
        // instead of its hex value.
        EXPECT_EQ(tray::Windows1252CodePoint(row.byte), row.codePoint)
            << "byte 0x" << std::hex << int{row.byte};
    }
}

// The bytes are a std::string so that a case can contain NUL. Such a case must pass its length, as
// "nul kept" does with 3; a bare literal would end at the NUL.
struct DecodingCase {
    const char* what;
    std::string bytes;
    std::string text;
};

// The cases of the tables here print as their `what` text.
using testsupport::PrintTo;

class EntryTextDecodingTest : public ::testing::TestWithParam<DecodingCase> {};

TEST_P(EntryTextDecodingTest, GivesTheUtf8Text) {
    EXPECT_EQ(tray::DecodeEntryText(GetParam().bytes), GetParam().text);
}

// One bad sequence switches the whole text to the code page. In the last case E2 82 lacks its
// third byte, so E2 becomes U+00E2 (C3 A2) and 82 becomes U+201A (E2 80 9A). Literals are split
// after \x9F because the following "e" would otherwise be read as part of the hex escape.
INSTANTIATE_TEST_SUITE_P(
    Texts, EntryTextDecodingTest,
    ::testing::Values(
        DecodingCase{"empty", "", ""},
        DecodingCase{"ascii with line ends", "a\r\nb\n\tc", "a\r\nb\n\tc"},
        DecodingCase{"utf8 kept",
                     "Gr\xC3\xBC\xC3\x9F"
                     "e \xE2\x82\xAC \xF0\x9F\x98\x80",
                     "Gr\xC3\xBC\xC3\x9F"
                     "e \xE2\x82\xAC \xF0\x9F\x98\x80"},
        DecodingCase{"leading bom dropped", "\xEF\xBB\xBFhi", "hi"},
        DecodingCase{"only a bom", "\xEF\xBB\xBF", ""},
        DecodingCase{"inner bom kept", "a\xEF\xBB\xBF", "a\xEF\xBB\xBF"},
        DecodingCase{"nul kept", std::string("a\0b", 3), std::string("a\0b", 3)},
        DecodingCase{"1252 euro and e acute", "\x80 caf\xE9", "\xE2\x82\xAC caf\xC3\xA9"},
        DecodingCase{"1252 undefined byte", "\x81", "\xC2\x81"},
        DecodingCase{"1252 quotes", "\x93hi\x94", "\xE2\x80\x9Chi\xE2\x80\x9D"},
        // Not UTF-8, so every byte is a character of the code page, the
        // bytes of the would-be byte order mark too.
        DecodingCase{"bom then invalid", "\xEF\xBB\xBF\xE9", "\xC3\xAF\xC2\xBB\xC2\xBF\xC3\xA9"},
        DecodingCase{"overlong nul", "\xC0\x80", "\xC3\x80\xE2\x82\xAC"},
        DecodingCase{"surrogate", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
        DecodingCase{"above U+10FFFF", "\xF4\x90\x80\x80",
                     "\xC3\xB4\xC2\x90\xE2\x82\xAC\xE2\x82\xAC"},
        DecodingCase{"cut sequence at the end", "abcdefgh\xE2\x82",
                     "abcdefgh\xC3\xA2\xE2\x80\x9A"}),
    testsupport::NameFromWhat{});

std::vector<char32_t> CodePoints(const std::string& text) {
    std::vector<char32_t> points;
    // The loop has no step of its own: Next moves `at` past the character it reads.
    for (std::size_t at = 0; at < text.size();) {
        points.push_back(settings::utf8::Next(text, at));
    }
    return points;
}

TEST(EntryTextDecoding, EveryByteOfTheCodePageBecomesItsOwnCharacter) {
    // As a whole this string cannot be UTF-8, since 0x80 follows 0x7F and is a continuation byte
    // with no lead byte. That forces the code page reading for the ASCII half too.
    std::string everyByte;
    for (int byte = 0; byte < 256; ++byte) {
        everyByte += static_cast<char>(byte);
    }
    const std::string text = tray::DecodeEntryText(everyByte);

    ASSERT_TRUE(settings::utf8::IsValid(text));
    const std::vector<char32_t> points = CodePoints(text);
    // Fatal, because the loop below indexes up to 255.
    ASSERT_EQ(points.size(), 256u);
    for (int byte = 0; byte < 256; ++byte) {
        EXPECT_EQ(points[static_cast<std::size_t>(byte)],
                  tray::Windows1252CodePoint(static_cast<unsigned char>(byte)));
    }
    // A set drops duplicates, so 256 members prove that no two bytes share a character.
    EXPECT_EQ(std::set<char32_t>(points.begin(), points.end()).size(), 256u);
}

}  // namespace
