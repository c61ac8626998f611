#pragma once

#include <string>
#include <string_view>

namespace settings::ini {

// A value as it is written after "key=": a backslash becomes "\\", a line
// feed "\n" and a carriage return "\r"; everything else stays as it is.
std::string EscapeValue(std::string_view value);

// The value that a written text stands for. "\\", "\n" and "\r" are turned
// back; any other backslash is kept as it stands, so hand-written values such
// as "C:\Notes\a.txt" read as written.
std::string UnescapeValue(std::string_view written);

}  // namespace settings::ini
