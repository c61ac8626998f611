/*
 * Pins down the rounding and number conversion of ui/units.h: a half goes to the even neighbour, a
 * conversion to 16 or 32 bits rounds before it tests the range and is empty outside it, and twips
 * are divided and then rounded the same way.
 */
#include "ui/units.h"

#include <gtest/gtest.h>

#include "tests/support/case_names.h"

namespace {

struct RoundCase {
    double value;
    double rounded;
};

// GoogleTest finds this by the argument's type and shows the number in its messages instead of the
// raw bytes.
void PrintTo(const RoundCase& c, std::ostream* out) {
    *out << testsupport::NumberName(c.value);
}

class RoundHalfEvenTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundHalfEvenTest, RoundsHalvesToTheEvenNeighbour) {
    EXPECT_EQ(ui::RoundHalfEven(GetParam().value), GetParam().rounded);
}

INSTANTIATE_TEST_SUITE_P(Table, RoundHalfEvenTest,
                         ::testing::Values(RoundCase{0.5, 0}, RoundCase{1.5, 2}, RoundCase{2.5, 2},
                                           RoundCase{3.5, 4}, RoundCase{-0.5, 0},
                                           RoundCase{-1.5, -2}, RoundCase{-2.5, -2},
                                           RoundCase{2.49, 2}, RoundCase{2.51, 3},
                                           RoundCase{620.5, 620}, RoundCase{377.5, 378}),
                         [](const auto& caseInfo) {
                             const auto& c = caseInfo.param;
                             return testsupport::NumberName(c.value);
                         });

TEST(IntegerConversion, FailsOutsideTheTargetWidth) {
    EXPECT_EQ(ui::ToInt16(32767.4), 32767);
    // 32767.5 rounds to the even 32768, one too many, while -32768.5 rounds to -32768 and just
    // fits.
    EXPECT_FALSE(ui::ToInt16(32767.5).has_value());
    EXPECT_EQ(ui::ToInt16(-32768.5), -32768);
    EXPECT_FALSE(ui::ToInt16(40000).has_value());
    EXPECT_EQ(ui::ToInt32(40000), 40000);
    EXPECT_FALSE(ui::ToInt32(3e9).has_value());
}

TEST(TwipsToPixels, DividesByTwipsPerPixelAndRoundsHalfToEven) {
    EXPECT_EQ(ui::TwipsToPixels(9307.5, 15), 620);
    EXPECT_EQ(ui::TwipsToPixels(5662.5, 15), 378);
    EXPECT_EQ(ui::TwipsToPixels(7695, 15), 513);
    // Zero twips per pixel gives 0 instead of a division by zero.
    EXPECT_EQ(ui::TwipsToPixels(100, 0), 0);
}

}  // namespace
