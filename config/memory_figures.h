#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace config {

// A byte count as whole kilobytes in the pattern "00,000": rounded to the
// nearest kilobyte (an exact half to the even neighbour), at least five
// digits with leading zeros, grouped by threes with the given separator.
std::string KilobytesText(std::uint64_t bytes, std::string_view thousandsSeparator);

}  // namespace config
