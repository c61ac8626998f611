/*
 * Checks settings::utf8 in both directions: bytes to code points, code points to bytes, counting
 * and cutting by character, and the conversions from and to UTF-16. Most tests are table driven: a
 * struct holds a row's input and expected results, a TEST_P body makes the calls, and the table
 * under it supplies the rows. Decoded turns a whole text into code points and serves both the
 * decoding and the encoding tests. One plain test instead runs through short byte sequences and
 * holds Next, Append and IsValid against each other. No test changes state that another one reads.
 */
#include "settings/utf8.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/case_names.h"

namespace {

namespace utf8 = settings::utf8;

// A row must not hold a well-formed U+FFFD, since the tests take this code point as proof of bad
// input and would expect IsValid to reject it.
constexpr char32_t kBad = utf8::kReplacement;

// The loop has no step of its own: Next moves `at` past what it read, so this ends only if each
// call advances by at least one byte.
std::u32string Decoded(std::string_view text) {
    std::u32string points;
    for (std::size_t at = 0; at < text.size();) {
        points += utf8::Next(text, at);
    }
    return points;
}

// One row: the bytes to read and the code points they must give, with kBad for each replaced part.
// The ToUtf16 tests use the same struct and turn the points into UTF-16 units themselves.
struct DecodingCase {
    const char* what;
    std::string bytes;
    std::u32string points;
};

// The cases of the tables here print as their `what` text.
using testsupport::PrintTo;

class Utf8DecodingTest : public ::testing::TestWithParam<DecodingCase> {};

TEST_P(Utf8DecodingTest, GivesTheCodePointsOrOneReplacementForEachBadPart) {
    const DecodingCase& c = GetParam();
    EXPECT_EQ(Decoded(c.bytes), c.points);
    // Rows need no validity flag of their own: a single kBad among the expected points means that
    // IsValid must say false.
    EXPECT_EQ(utf8::IsValid(c.bytes), c.points.find(kBad) == std::u32string::npos);
}

// Each stray byte, and each lead with the continuation bytes that fit it up to
// a byte that does not, is one U+FFFD; the byte that did not fit starts anew.
INSTANTIATE_TEST_SUITE_P(
    Texts, Utf8DecodingTest,
    ::testing::Values(
        DecodingCase{"ascii", "Az\x7F", {'A', 'z', 0x7F}},
        DecodingCase{"nul", std::string("a\0b", 3), {'a', 0, 'b'}},
        DecodingCase{"two byte", "\xC2\x80\xC3\xA9\xDF\xBF", {0x80, 0xE9, 0x7FF}},
        DecodingCase{"three byte", "\xE0\xA0\x80\xE2\x82\xAC\xEF\xBF\xBF", {0x800, 0x20AC, 0xFFFF}},
        DecodingCase{"beside the surrogates", "\xED\x9F\xBF\xEE\x80\x80", {0xD7FF, 0xE000}},
        DecodingCase{"four byte", "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", {0x10000, 0x10FFFF}},
        DecodingCase{"overlong two byte", "\xC0\x80\xC1\xBF", {kBad, kBad, kBad, kBad}},
        DecodingCase{"overlong three byte", "\xE0\x9F\xBF", {kBad, kBad, kBad}},
        DecodingCase{"overlong four byte", "\xF0\x8F\xBF\xBF", {kBad, kBad, kBad, kBad}},
        DecodingCase{"high surrogate", "\xED\xA0\x80", {kBad, kBad, kBad}},
        DecodingCase{"low surrogate", "\xED\xBF\xBF", {kBad, kBad, kBad}},
        DecodingCase{"above U+10FFFF", "\xF4\x90\x80\x80", {kBad, kBad, kBad, kBad}},
        DecodingCase{"lead F5", "\xF5\x80", {kBad, kBad}},
        DecodingCase{"lead FF",
                     "a\xFF"
                     "b",
                     {'a', kBad, 'b'}},
        DecodingCase{"stray continuation", "\x80\xBF", {kBad, kBad}},
        DecodingCase{"three byte cut at the end", "a\xE2\x82", {'a', kBad}},
        DecodingCase{"four byte cut at the end", "\xF0\x9F\x98", {kBad}},
        DecodingCase{"cut before ascii",
                     "\xE2\x82"
                     "b",
                     {kBad, 'b'}},
        DecodingCase{"cut before a lead", "\xF0\x9F\xC3\xA9", {kBad, 0xE9}},
        DecodingCase{"lead after a lead", "\xC3\xC3\xA9", {kBad, 0xE9}}),
    testsupport::NameFromWhat{});

// The strict reading and the fast check agree on every pair and on every
// triple with a sample last byte: a text reads without U+FFFD exactly when it
// is valid, and then it encodes back to its own bytes.
TEST(Utf8Decoding, AgreesWithTheValidityCheckOnEveryShortSequence) {
    // 0xBD must stay out of this list. EF BF BD is the well-formed U+FFFD, which the loop below
    // would take for a replacement and count as a disagreement.
    const std::vector<unsigned> lastBytes{0x00, 0x7F, 0x80, 0x8F, 0x90, 0x9F,
                                          0xA0, 0xBF, 0xC0, 0xC2, 0xE0, 0xFF};
    int disagreements = 0;
    for (unsigned first = 0; first < 256; ++first) {
        for (unsigned second = 0; second < 256; ++second) {
            for (unsigned third : lastBytes) {
                // Without the casts the braces would refuse to narrow unsigned to char.
                const char bytes[] = {static_cast<char>(first), static_cast<char>(second),
                                      static_cast<char>(third)};
                // Size 2 ignores the third byte and size 3 takes it in: C3 A9 is valid as a pair,
                // but with 80 as the third byte it ends in a stray byte and must be invalid.
                for (const std::size_t size : {std::size_t{2}, std::size_t{3}}) {
                    // The size has to be given, as the array has no terminating null and 0x00 is
                    // itself one of the bytes tried.
                    const std::string_view text(bytes, size);
                    std::string again;
                    bool replaced = false;
                    for (std::size_t at = 0; at < text.size();) {
                        const char32_t point = utf8::Next(text, at);
                        replaced = replaced || point == kBad;
                        utf8::Append(again, point);
                    }
                    // The round trip adds to the replacement check: a decoder that accepted C0 80
                    // as code point 0 would replace nothing, but Append would write back the
                    // single byte 00.
                    const bool clean = !replaced && again == text;
                    // The counter stands behind the &&, so it rises only on a mismatch. The first
                    // nine are printed, and the total still fails the test at the end.
                    if (clean != utf8::IsValid(text) && ++disagreements < 10) {
                        ADD_FAILURE() << std::hex << first << " " << second << " " << third
                                      << " in " << size << " bytes";
                    }
                }
            }
        }
    }
    EXPECT_EQ(disagreements, 0);
}

// A code point and the exact bytes it must be written as. It has no `what` text, hence its own
// PrintTo and its own name generator in the table.
struct EncodingCase {
    char32_t point;
    std::string bytes;
};

// The cast is needed because C++20 deletes the output of a char32_t to a char stream. 0x7FF prints
// as U+7ff.
void PrintTo(const EncodingCase& c, std::ostream* out) {
    *out << "U+" << std::hex << static_cast<unsigned long>(c.point);
}

class Utf8EncodingTest : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(Utf8EncodingTest, WritesTheShortestFormThatReadsBack) {
    const EncodingCase& c = GetParam();
    EXPECT_EQ(utf8::Encode(c.point).View(), c.bytes);
    // Starting from a text that is not empty shows up an Append that overwrites its target instead
    // of adding to it.
    std::string appended = "x";
    utf8::Append(appended, c.point);
    EXPECT_EQ(appended, "x" + c.bytes);
    // Reads the table's bytes, not the encoder's output, so a wrong row fails here unless the
    // decoder makes the same mistake.
    EXPECT_EQ(Decoded(c.bytes), std::u32string(1, c.point));
}

// The first and last code point of each length.
INSTANTIATE_TEST_SUITE_P(
    CodePoints, Utf8EncodingTest,
    ::testing::Values(EncodingCase{0x00, std::string(1, '\0')}, EncodingCase{0x7F, "\x7F"},
                      EncodingCase{0x80, "\xC2\x80"}, EncodingCase{0x7FF, "\xDF\xBF"},
                      EncodingCase{0x800, "\xE0\xA0\x80"}, EncodingCase{0xFFFF, "\xEF\xBF\xBF"},
                      EncodingCase{0x10000, "\xF0\x90\x80\x80"},
                      EncodingCase{0x10FFFF, "\xF4\x8F\xBF\xBF"}),
    [](const auto& caseInfo) {
        // GoogleTest names must be unique and may not hold a '+', so 0x7FF is named U7ff here and
        // not U+7ff.
        std::ostringstream name;
        name << "U" << std::hex << static_cast<unsigned long>(caseInfo.param.point);
        return name.str();
    });

// One row for the three character functions. For "ab" followed by E2 82 AC there are 3 characters,
// two of them end at offset 2, and only 2 bytes fit in four, because the third character would end
// at 5.
struct CharacterCase {
    const char* what;
    std::string text;
    std::size_t characters;
    std::size_t afterTwo;  // the offset after two characters; npos: fewer
    std::size_t fitsInFour;
};

class Utf8CharactersTest : public ::testing::TestWithParam<CharacterCase> {};

TEST_P(Utf8CharactersTest, CountsAndCutsAtCharacterStarts) {
    const CharacterCase& c = GetParam();
    EXPECT_EQ(utf8::CharacterCount(c.text), c.characters);
    // Turns a missing result into npos, the table's mark for a text with fewer than two
    // characters.
    EXPECT_EQ(utf8::OffsetAfterCharacters(c.text, 2).value_or(std::string::npos), c.afterTwo);
    EXPECT_EQ(utf8::FittingLength(c.text, 4), c.fitsInFour);
    // Holds for the empty text too: no characters end at offset 0, and a missing result would not
    // compare equal to it.
    EXPECT_EQ(utf8::OffsetAfterCharacters(c.text, 0), std::size_t{0});
}

// A character is any byte with the continuation bytes after it, so stray
// bytes count and are kept whole.
INSTANTIATE_TEST_SUITE_P(
    Texts, Utf8CharactersTest,
    ::testing::Values(
        CharacterCase{"empty", "", 0, std::string::npos, 0},
        CharacterCase{"one character", "a", 1, std::string::npos, 1},
        CharacterCase{"exactly two", "ab", 2, 2, 2}, CharacterCase{"ascii", "abcdef", 6, 2, 4},
        CharacterCase{"two byte characters", "\xC3\xA9\xC3\xA9\xC3\xA9", 3, 4, 4},
        CharacterCase{"cut inside a three byte character", "ab\xE2\x82\xAC", 3, 2, 2},
        CharacterCase{"four byte character", "\xF0\x9F\x98\x80z", 2, 5, 4},
        CharacterCase{"cut inside a four byte character", "a\xF0\x9F\x98\x80", 2, 5, 1},
        CharacterCase{"leading continuation bytes",
                      "\x80\x80"
                      "ab",
                      2, 3, 4},
        CharacterCase{"stray lead",
                      "\xFF"
                      "abcd",
                      5, 2, 4},
        CharacterCase{"only continuation bytes", "\x80\x80\x80\x80\x80", 0, std::string::npos, 0}),
    testsupport::NameFromWhat{});

// `units` may hold lone surrogates, which UTF-8 cannot express, so `text` has EF BF BD in their
// place.
struct Utf16Case {
    const char* what;
    std::u16string units;
    std::string text;
};

class FromUtf16Test : public ::testing::TestWithParam<Utf16Case> {};

TEST_P(FromUtf16Test, GivesUtf8WithAReplacementForEachLoneSurrogate) {
    EXPECT_EQ(utf8::FromUtf16(GetParam().units), GetParam().text);
}

// D83D D83D DE00 shows that a bad unit must not take the next one with it: the first becomes a
// replacement, and the other two still pair up as U+1F600. Some literals are split because a
// letter such as b would otherwise be read as one more hex digit.
INSTANTIATE_TEST_SUITE_P(
    Texts, FromUtf16Test,
    ::testing::Values(Utf16Case{"empty", u"", ""},
                      Utf16Case{"every length", u"a\u00E9\u20AC\U0001F600",
                                "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
                      Utf16Case{"last code point", u"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
                      Utf16Case{"high surrogate at the end", u"a\xD83D", "a\xEF\xBF\xBD"},
                      Utf16Case{"high surrogate before a letter",
                                u"\xD83D"
                                u"b",
                                "\xEF\xBF\xBD"
                                "b"},
                      Utf16Case{"two high surrogates then a low", u"\xD83D\xD83D\xDE00",
                                "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
                      Utf16Case{"lone low surrogate",
                                u"\xDE00"
                                u"a",
                                "\xEF\xBF\xBD"
                                "a"}),
    testsupport::NameFromWhat{});

class ToUtf16Test : public ::testing::TestWithParam<DecodingCase> {};

// The UTF-16 form of the code points that the strict reading gives.
TEST_P(ToUtf16Test, WritesEachCodePointAsOneOrTwoUnits) {
    // The expected units are worked out here from the row's code points, apart from the function
    // under test.
    std::u16string expected;
    for (const char32_t point : GetParam().points) {
        if (point < 0x10000) {
            expected += static_cast<char16_t>(point);
        } else {
            // For 0x1F600 the rest after subtracting 0x10000 is 0xF600: its upper bits give 0x3D
            // and so D83D, its lower ten bits give 0x200 and so DE00.
            expected += static_cast<char16_t>(0xD800 + ((point - 0x10000) >> 10));
            expected += static_cast<char16_t>(0xDC00 + ((point - 0x10000) & 0x3FF));
        }
    }
    const std::u16string units = utf8::ToUtf16<char16_t>(GetParam().bytes);
    EXPECT_EQ(units, expected);
    // Bad bytes cannot come back, since they have become U+FFFD, which is written as EF BF BD.
    if (utf8::IsValid(GetParam().bytes)) {
        EXPECT_EQ(utf8::FromUtf16(units), GetParam().bytes);
    }
}

// ED A0 BD is surrogate D83D in the three-byte pattern. It must become three replacements and not
// slip through as the unit D83D.
INSTANTIATE_TEST_SUITE_P(
    Texts, ToUtf16Test,
    ::testing::Values(
        DecodingCase{"empty", "", {}},
        DecodingCase{
            "every length", "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", {'a', 0xE9, 0x20AC, 0x1F600}},
        DecodingCase{"last code point", "\xF4\x8F\xBF\xBF", {0x10FFFF}},
        DecodingCase{"surrogate written in UTF-8", "\xED\xA0\xBD", {kBad, kBad, kBad}},
        DecodingCase{"cut four byte character",
                     "\xF0\x9F\x98"
                     "a",
                     {kBad, 'a'}}),
    testsupport::NameFromWhat{});

}  // namespace
