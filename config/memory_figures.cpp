/*
 * Turns a byte count into grouped kilobyte text by rounding, padding with zeros and then inserting
 * separators.
 */
#include "config/memory_figures.h"

#include "ui/units.h"

namespace config {

namespace {

constexpr std::size_t kLeastDigits = 5;

std::string Grouped(const std::string& digits, std::string_view separator) {
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // Counts from the right end; the test on i keeps a separator from standing before the
        // first digit, as in 123,456.
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            text += separator;
        }
        text += digits[i];
    }
    return text;
}

}  // namespace

std::string KilobytesText(std::uint64_t bytes, std::string_view thousandsSeparator) {
    const double kilobytes = ui::RoundHalfEven(static_cast<double>(bytes) / 1024.0);
    std::string digits = std::to_string(static_cast<std::uint64_t>(kilobytes));
    // Padding comes before grouping so that the zeros are grouped too: 1048576 bytes give 1024,
    // then 01024, then 01,024.
    if (digits.size() < kLeastDigits) {
        digits.insert(0, kLeastDigits - digits.size(), '0');
    }
    return Grouped(digits, thousandsSeparator);
}

}  // namespace config
