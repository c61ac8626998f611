#pragma once

#include <string>
#include <string_view>

namespace tray {

// The text with the ASCII letters a-z in upper case; every other byte, and so
// every non-ASCII character of UTF-8 text, stays as it is.
std::string UpperCased(std::string_view text);

}  // namespace tray
