#include "desktop/win32/wide_text.h"

#include "settings/utf8.h"

namespace desktop::win32 {

namespace {

bool IsPair(std::wstring_view text, std::size_t at) {
    return at + 1 < text.size() && settings::utf8::IsHighSurrogate(text[at]) &&
           settings::utf8::IsLowSurrogate(text[at + 1]);
}

}  // namespace

std::wstring Widen(std::string_view utf8) {
    return settings::utf8::ToUtf16<wchar_t>(utf8);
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
