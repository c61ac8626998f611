#pragma once

#include <string>
#include <string_view>

namespace tray {

// The text with the ASCII letters a-z in upper case; every other byte, and so
// every non-ASCII character of UTF-8 text, stays as it is.
std::string UpperCased(std::string_view text);

// A folder and a name joined by one path separator; a folder that already
// ends with the separator (the root "/") gets no second one. An empty folder
// gives the name alone.
std::string JoinPath(std::string_view folder, std::string_view name);

}  // namespace tray
