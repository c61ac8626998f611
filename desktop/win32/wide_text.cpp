#include "desktop/win32/wide_text.h"

#include "desktop/win32/win32_api.h"

namespace desktop::win32 {

namespace {

bool IsLeadSurrogate(wchar_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsPair(std::wstring_view text, std::size_t at) {
    return at + 1 < text.size() && IsLeadSurrogate(text[at]) && text[at + 1] >= 0xDC00 &&
           text[at + 1] <= 0xDFFF;
}

}  // namespace

std::wstring Widen(std::string_view utf8) {
    if (utf8.empty()) {
        return {};
    }
    const int length = static_cast<int>(utf8.size());
    const int size = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size > 0 ? size : 0), L'\0');
    if (size > 0) {
        ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, wide.data(), size);
    }
    return wide;
}

std::string Narrow(std::wstring_view wide) {
    if (wide.empty()) {
        return {};
    }
    const int length = static_cast<int>(wide.size());
    const int size =
        ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    if (size > 0) {
        ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, narrow.data(), size, nullptr,
                              nullptr);
    }
    return narrow;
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
