/*
 * Holds settings::utf8::IsValid against a slower check spelled out here. Yardstick walks a text by
 * asking SequenceLength at each position, where a length of 0 means malformed. One test compares
 * the two over byte pairs with sample third bytes behind ASCII prefixes; the table test then holds
 * both to the same written answers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/utf8.h"
#include "tests/support/case_names.h"

namespace {

// The rules of well-formed UTF-8 as the Unicode standard tables them, one
// sequence at a time: the yardstick for the fast check.
std::size_t SequenceLength(const std::string& bytes, std::size_t at) {
    // Past the end this gives 0, which lies outside each continuation range, so a cut sequence
    // fails like one with a wrong byte: F0 9F 98 at the end of the text has byte(3) = 0 and gets
    // length 0.
    const auto byte = [&](std::size_t offset) {
        return at + offset < bytes.size() ? static_cast<unsigned char>(bytes[at + offset]) : 0u;
    };
    const auto in = [](unsigned value, unsigned low, unsigned high) {
        return value >= low && value <= high;
    };
    const unsigned lead = byte(0);
    if (lead < 0x80) {
        return 1;
    }
    // C0 and C1 are left to the last return: they could only begin overlong forms of code points
    // below 0x80.
    if (in(lead, 0xC2, 0xDF)) {
        return in(byte(1), 0x80, 0xBF) ? 2 : 0;
    }
    if (in(lead, 0xE0, 0xEF)) {
        // E0 9F BF would spell 0x7FF, which fits in two bytes, and ED A0 80 would spell the
        // surrogate D800, so these two leads narrow the second byte's range.
        const unsigned low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned high = lead == 0xED ? 0x9F : 0xBF;
        return in(byte(1), low, high) && in(byte(2), 0x80, 0xBF) ? 3 : 0;
    }
    if (in(lead, 0xF0, 0xF4)) {
        // F0 8F BF BF would spell 0xFFFF, which fits in three bytes, and F4 90 80 80 would spell
        // 0x110000, beyond the last code point.
        const unsigned low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned high = lead == 0xF4 ? 0x8F : 0xBF;
        return in(byte(1), low, high) && in(byte(2), 0x80, 0xBF) && in(byte(3), 0x80, 0xBF) ? 4 : 0;
    }
    return 0;
}

bool Yardstick(const std::string& bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length = SequenceLength(bytes, at);
        if (length == 0) {
            return false;
        }
        // Cannot step past the end, because a sequence with missing bytes has already failed.
        at += length;
    }
    return true;
}

// Every pair and every triple whose last byte is a sample, after ASCII runs
// of every length around the fast path's 16-byte steps, with more ASCII
// after it.
TEST(Utf8Validity, AgreesWithTheStandardsTableOnEveryShortSequence) {
    const std::vector<unsigned> lastBytes{0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F,
                                          0xA0, 0xBF, 0xC0, 0xC2, 0xE0, 0xF0, 0xFF};
    int disagreements = 0;
    for (unsigned first = 0; first < 256; ++first) {
        for (unsigned second = 0; second < 256; ++second) {
            for (unsigned third : lastBytes) {
                // Prefix 15 puts the first byte at index 15 and the second at 16, so the pair
                // straddles a 16-byte step; 17 starts it just after one.
                for (const std::size_t prefix :
                     {std::size_t{0}, std::size_t{15}, std::size_t{17}}) {
                    std::string bytes(prefix, 'a');
                    bytes += static_cast<char>(first);
                    bytes += static_cast<char>(second);
                    bytes += static_cast<char>(third);
                    if (settings::utf8::IsValid(bytes) != Yardstick(bytes) &&
                        ++disagreements < 10) {
                        ADD_FAILURE() << std::hex << first << " " << second << " " << third
                                      << " after " << std::dec << prefix << " ASCII bytes";
                    }
                }
            }
        }
    }
    EXPECT_EQ(disagreements, 0);
}

struct ValidityCase {
    const char* what;
    std::string bytes;
    bool valid;
};

// The cases of the tables here print as their `what` text.
using testsupport::PrintTo;

class Utf8ValidityTest : public ::testing::TestWithParam<ValidityCase> {};

TEST_P(Utf8ValidityTest, TellsWellFormedText) {
    EXPECT_EQ(settings::utf8::IsValid(GetParam().bytes), GetParam().valid);
    // Checks the yardstick itself, on which the exhaustive test depends.
    EXPECT_EQ(Yardstick(GetParam().bytes), GetParam().valid);
}

const std::string kLongAscii(200, 'x');

// In the block edge row 63 letters put E2 at index 63 and its continuation bytes at 64 and 65.
INSTANTIATE_TEST_SUITE_P(
    Texts, Utf8ValidityTest,
    ::testing::Values(
        ValidityCase{"empty", "", true},
        ValidityCase{"four byte smallest and largest", "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", true},
        ValidityCase{"four byte overlong", "\xF0\x8F\xBF\xBF", false},
        ValidityCase{"four byte above U+10FFFF", "\xF4\x90\x80\x80", false},
        ValidityCase{"four byte lead F5", "\xF5\x80\x80\x80", false},
        ValidityCase{"four byte cut at the end", kLongAscii + "\xF0\x9F\x98", false},
        ValidityCase{"sequence across a block edge", std::string(63, 'x') + "\xE2\x82\xAC", true},
        ValidityCase{"bad byte after a long ASCII run", kLongAscii + "\x80" + kLongAscii, false},
        ValidityCase{"bad byte in a block of valid text",
                     "\xC3\xA9\xC3\xA9\xC3\xA9\xFF\xC3\xA9" + kLongAscii, false}),
    testsupport::NameFromWhat{});

}  // namespace
