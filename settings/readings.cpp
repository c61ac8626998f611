#include "settings/readings.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

#include "settings/store_layout.h"

namespace settings {
namespace {

constexpr std::uint64_t kMagnitudeCap = std::uint64_t{1} << 40;  // far beyond 32 bits

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A decimal number rounded to an integer: its sign, its magnitude (capped at
// kMagnitudeCap) and how many characters of the text it took.
struct Number {
    bool negative = false;
    std::uint64_t magnitude = 0;
    std::size_t end = 0;
};

// Rounds the magnitude by its fraction digits, an exact half to even.
std::uint64_t RoundHalfToEven(std::uint64_t whole, std::string_view fraction) {
    if (fraction.empty() || fraction[0] < '5') {
        return whole;
    }
    const bool aboveHalf =
        fraction[0] > '5' || fraction.substr(1).find_first_not_of('0') != std::string_view::npos;
    return aboveHalf || whole % 2 == 1 ? whole + 1 : whole;
}

// Blanks and tabs, a sign, digits and a fraction with a digit on at least
// one side of the point; nothing when the text does not begin so.
std::optional<Number> ParseLeadingNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) {
        ++i;
    }
    Number number;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        number.negative = text[i] == '-';
        ++i;
    }
    const std::size_t wholeStart = i;
    std::uint64_t whole = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        whole = std::min(whole * 10 + static_cast<std::uint64_t>(text[i] - '0'), kMagnitudeCap);
    }
    const bool hasWholeDigits = i > wholeStart;
    std::string_view fraction;
    if (i < text.size() && text[i] == '.') {
        const std::size_t fractionStart = ++i;
        while (i < text.size() && IsDigit(text[i])) {
            ++i;
        }
        fraction = text.substr(fractionStart, i - fractionStart);
        if (!hasWholeDigits && fraction.empty()) {
            return std::nullopt;
        }
    } else if (!hasWholeDigits) {
        return std::nullopt;
    }
    number.magnitude = RoundHalfToEven(whole, fraction);
    number.end = i;
    return number;
}

// Blanks may stand on both sides: " 12 " gives 12, but "12 3" and the empty text give nothing.
std::optional<Number> ParseWholeNumber(std::string_view text) {
    auto number = ParseLeadingNumber(text);
    if (!number) {
        return std::nullopt;
    }
    for (std::size_t i = number->end; i < text.size(); ++i) {
        if (!IsBlank(text[i])) {
            return std::nullopt;
        }
    }
    return number;
}

template <typename Int>
std::optional<Int> InRange(const std::optional<Number>& number) {
    if (!number) {
        return std::nullopt;
    }
    const auto max = static_cast<std::uint64_t>(std::numeric_limits<Int>::max());
    // The negative side reaches one further: in 16 bits "-32768" fits and "32768" does not. The
    // magnitude is already rounded here, so "32767.5" has become 32768 and is refused.
    if (number->magnitude > max + (number->negative ? 1 : 0)) {
        return std::nullopt;
    }
    // The sign is applied in 64 bits because the magnitude of the lowest value, such as 32768,
    // does not fit the target type itself.
    const auto magnitude = static_cast<std::int64_t>(number->magnitude);
    return static_cast<Int>(number->negative ? -magnitude : magnitude);
}

}  // namespace

std::int16_t LeadingNumber16(std::string_view text) {
    return InRange<std::int16_t>(ParseLeadingNumber(text)).value_or(0);
}

std::int32_t LeadingNumber32(std::string_view text) {
    return InRange<std::int32_t>(ParseLeadingNumber(text)).value_or(0);
}

std::int16_t WholeText16(std::string_view text) {
    return InRange<std::int16_t>(ParseWholeNumber(text)).value_or(0);
}

std::int32_t WholeText32(std::string_view text) {
    return InRange<std::int32_t>(ParseWholeNumber(text)).value_or(0);
}

// Tells a written "0" from text that WholeText16 reads as 0 for want of a fitting number, such as
// "40000".
bool IsWholeNumber16(std::string_view text) {
    return InRange<std::int16_t>(ParseWholeNumber(text)).has_value();
}

std::string Decimal(long long value) {
    return std::to_string(value);
}

std::string TextSection(int n) {
    return std::string(kTextSectionPrefix) + Decimal(n);
}

}  // namespace settings
