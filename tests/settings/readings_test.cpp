/*
 * Checks the functions that turn stored text into numbers and numbers into text. One table gives
 * each text to five functions at once, so the leading and the whole-text reading, in 16 and 32
 * bits, can be compared side by side. Two plain tests then cover the opposite direction, decimal
 * digits and numbered section names.
 */
#include "settings/readings.h"

#include <gtest/gtest.h>

#include "tests/support/case_names.h"

#include <cstdint>
#include <string>

namespace settings {
namespace {

// One text with the result expected from each function. A reading that finds no number or does not
// fit gives 0, so whole_fits16 is what tells "0" (true) from "abc" (false).
struct ReadingCase {
    std::string text;
    std::int16_t leading16;
    std::int32_t leading32;
    std::int16_t whole16;
    std::int32_t whole32;
    bool whole_fits16;
};

// GoogleTest finds this by the argument's type and uses it in failure messages; the quotes make
// leading and trailing blanks visible.
void PrintTo(const ReadingCase& c, std::ostream* out) {
    *out << '"' << c.text << '"';
}

class ReadingTable : public ::testing::TestWithParam<ReadingCase> {};

// The table fixes these rules: halves round to the even neighbour, so 2.5 gives 2 and 3.5 gives 4,
// while 2.50001 gives 3. The range is checked after rounding: 32767.5 becomes 32768 and is too big
// for 16 bits, but -32768.5 becomes -32768 and fits. Spaces and tabs around the number are
// allowed, a line end after it spoils the whole-text reading.
TEST_P(ReadingTable, GivesTheNumberOfEachReading) {
    const ReadingCase& c = GetParam();
    EXPECT_EQ(LeadingNumber16(c.text), c.leading16);
    EXPECT_EQ(LeadingNumber32(c.text), c.leading32);
    EXPECT_EQ(WholeText16(c.text), c.whole16);
    EXPECT_EQ(WholeText32(c.text), c.whole32);
    EXPECT_EQ(IsWholeNumber16(c.text), c.whole_fits16);
}

// text, leading 16, leading 32, whole 16, whole 32, whole text fits 16 bits
INSTANTIATE_TEST_SUITE_P(
    Numbers, ReadingTable,
    ::testing::Values(
        ReadingCase{"", 0, 0, 0, 0, false}, ReadingCase{"0", 0, 0, 0, 0, true},
        ReadingCase{"7", 7, 7, 7, 7, true}, ReadingCase{" 7", 7, 7, 7, 7, true},
        ReadingCase{"\t 7", 7, 7, 7, 7, true}, ReadingCase{"7 ", 7, 7, 7, 7, true},
        ReadingCase{"7\t", 7, 7, 7, 7, true}, ReadingCase{"-3", -3, -3, -3, -3, true},
        ReadingCase{"+3", 3, 3, 3, 3, true}, ReadingCase{"- 3", 0, 0, 0, 0, false},
        ReadingCase{"3x", 3, 3, 0, 0, false}, ReadingCase{"3 x", 3, 3, 0, 0, false},
        ReadingCase{"abc", 0, 0, 0, 0, false}, ReadingCase{"x3", 0, 0, 0, 0, false},
        ReadingCase{"2.5", 2, 2, 2, 2, true}, ReadingCase{"3.5", 4, 4, 4, 4, true},
        ReadingCase{"0.5", 0, 0, 0, 0, true}, ReadingCase{"1.5", 2, 2, 2, 2, true},
        ReadingCase{"-2.5", -2, -2, -2, -2, true}, ReadingCase{"-3.5", -4, -4, -4, -4, true},
        ReadingCase{"2.50001", 3, 3, 3, 3, true}, ReadingCase{"2.4999", 2, 2, 2, 2, true},
        ReadingCase{"2.500", 2, 2, 2, 2, true}, ReadingCase{".5", 0, 0, 0, 0, true},
        ReadingCase{".6", 1, 1, 1, 1, true}, ReadingCase{"5.", 5, 5, 5, 5, true},
        ReadingCase{".", 0, 0, 0, 0, false}, ReadingCase{"-", 0, 0, 0, 0, false},
        ReadingCase{"1.2.3", 1, 1, 0, 0, false}, ReadingCase{"1e3", 1, 1, 0, 0, false},
        ReadingCase{"0012", 12, 12, 12, 12, true},
        ReadingCase{"32767", 32767, 32767, 32767, 32767, true},
        ReadingCase{"32768", 0, 32768, 0, 32768, false},
        ReadingCase{"-32768", -32768, -32768, -32768, -32768, true},
        ReadingCase{"-32769", 0, -32769, 0, -32769, false},
        ReadingCase{"32767.5", 0, 32768, 0, 32768, false},
        ReadingCase{"-32768.5", -32768, -32768, -32768, -32768, true},
        ReadingCase{"40000", 0, 40000, 0, 40000, false},
        ReadingCase{"2147483647", 0, 2147483647, 0, 2147483647, false},
        ReadingCase{"2147483648", 0, 0, 0, 0, false},
        ReadingCase{"-2147483648", 0, INT32_MIN, 0, INT32_MIN, false},
        ReadingCase{"99999999999999999999999", 0, 0, 0, 0, false},
        ReadingCase{"12\n", 12, 12, 0, 0, false}, ReadingCase{"-0", 0, 0, 0, 0, true},
        ReadingCase{" ", 0, 0, 0, 0, false}, ReadingCase{"0.4", 0, 0, 0, 0, true},
        ReadingCase{"1 2", 1, 1, 0, 0, false}),
    [](const auto& caseInfo) {
        const auto& c = caseInfo.param;
        // Test names may hold only letters, digits and underscores, so the text cannot serve as a
        // name unchanged.
        return testsupport::SpelledName(c.text);
    });

TEST(Decimal, WritesDigitsWithAMinusWhenNegative) {
    EXPECT_EQ(Decimal(0), "0");
    EXPECT_EQ(Decimal(12), "12");
    EXPECT_EQ(Decimal(-7), "-7");
    // The smallest value has no positive counterpart in 64 bits, so negating it before writing the
    // digits would overflow.
    EXPECT_EQ(Decimal(INT64_MIN), "-9223372036854775808");
}

TEST(TextSection, IsTextFollowedByTheNumber) {
    EXPECT_EQ(TextSection(1), "Text1");
    EXPECT_EQ(TextSection(12), "Text12");
    EXPECT_EQ(TextSection(10000), "Text10000");
}

}  // namespace
}  // namespace settings
