#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace settings {

// The two ways in which a stored text becomes a number.
//
// Leading-number reading: the decimal number at the start of the text
// ("3x" gives 3); a text that begins with no number gives 0.
// Whole-text reading: the whole text must be a number ("3x" gives 0).
// Both round a fraction to the nearest integer, an exact half to the even
// neighbour ("2.5" gives 2, "3.5" gives 4), and give 0 for a result outside
// the range of the target width.
std::int16_t LeadingNumber16(std::string_view text);
std::int32_t LeadingNumber32(std::string_view text);
std::int16_t WholeText16(std::string_view text);
std::int32_t WholeText32(std::string_view text);

// True when the whole text is a number that fits in 16 bits (the cases in
// which WholeText16 does not fall back to 0).
bool IsWholeNumber16(std::string_view text);

// A number as the store writes it: decimal digits, a minus sign when negative.
std::string Decimal(long long value);

// The section of menu entry n: "Text" followed by n in decimal ("Text12").
std::string TextSection(int n);

}  // namespace settings
