#pragma once

#include <string_view>

namespace desktop::win32 {

// Whether a file name matches a pattern of "*" (any run of characters) and
// "?" (one character), without regard to letter case, as file names compare
// on this platform. The name is taken whole: "*.tmp" does not match
// "notes.tmpl".
bool MatchesPattern(std::wstring_view name, std::wstring_view pattern);

}  // namespace desktop::win32
