/*
 * Converts texts between UTF-8 and UTF-16 and positions between characters and UTF-16 units. Widen
 * measures first and then fills a string of exactly that size, while both index functions walk
 * from the start of the text and step over a surrogate pair as one character.
 */
#include "desktop/win32/wide_text.h"

#include "desktop/win32/win32_api.h"
#include "settings/utf8.h"

namespace desktop::win32 {

namespace {

bool IsPair(std::wstring_view text, std::size_t at) {
    return at + 1 < text.size() && settings::utf8::IsHighSurrogate(text[at]) &&
           settings::utf8::IsLowSurrogate(text[at + 1]);
}

}  // namespace

int WideLength(std::string_view utf8) {
    // MultiByteToWideChar treats a source length of 0 as an error, so empty text is answered here.
    if (utf8.empty()) {
        return 0;
    }
    const int size =
        ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    return size > 0 ? size : 0;
}

void WidenInto(std::string_view utf8, wchar_t* out, int units) {
    if (units > 0) {
        ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out, units);
    }
}

std::wstring Widen(std::string_view utf8) {
    const int units = WideLength(utf8);
    std::wstring wide(static_cast<std::size_t>(units), L'\0');
    WidenInto(utf8, wide.data(), units);
    return wide;
}

std::string Narrow(std::wstring_view wide) {
    return settings::utf8::FromUtf16(wide);
}

int Utf16Index(std::wstring_view text, int characterIndex) {
    std::size_t at = 0;
    for (int seen = 0; seen < characterIndex && at < text.size(); ++seen) {
        at += IsPair(text, at) ? 2 : 1;
    }
    return static_cast<int>(at);
}

// An index inside a pair counts the whole character: for a text of one pair, units 1 and 2 both
// give 1.
int CharacterIndex(std::wstring_view text, int utf16Index) {
    int characters = 0;
    std::size_t at = 0;
    while (at < text.size() && static_cast<int>(at) < utf16Index) {
        at += IsPair(text, at) ? 2 : 1;
        ++characters;
    }
    return characters;
}

}  // namespace desktop::win32
