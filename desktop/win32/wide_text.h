#pragma once

#include <string>
#include <string_view>

namespace desktop::win32 {

// The program keeps its texts in UTF-8; the platform's calls take UTF-16.
// Bytes that are not UTF-8 become U+FFFD, as many as the system puts for
// them (Wine and Windows differ there), and so does a surrogate without its
// partner.
std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view wide);

// Widen in two steps, for a caller that keeps the units in memory of its own:
// the number of units, then the units written to `out`, which has room for
// `units` of them.
int WideLength(std::string_view utf8);
void WidenInto(std::string_view utf8, wchar_t* out, int units);

// Positions in a UTF-16 text counted in characters (code points) and in
// UTF-16 units; a position past the end gives the end.
int Utf16Index(std::wstring_view text, int characterIndex);
int CharacterIndex(std::wstring_view text, int utf16Index);

}  // namespace desktop::win32
