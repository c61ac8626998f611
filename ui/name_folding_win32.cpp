#include <windows.h>

#include <string>
#include <vector>

#include "settings/utf8.h"
#include "ui/name_folding.h"

namespace ui {

namespace {

// The name as UTF-16; nothing when it is not UTF-8.
std::wstring Widened(std::string_view name) {
    if (!settings::utf8::IsValid(name)) {
        return {};
    }
    return settings::utf8::ToUtf16<wchar_t>(name);
}

// Canonical decomposition (NFD); the text as it is when it cannot be had.
std::wstring Decomposed(const std::wstring& text) {
    const int size = static_cast<int>(text.size());
    int capacity = ::NormalizeString(NormalizationD, text.c_str(), size, nullptr, 0);
    for (int attempt = 0; capacity > 0 && attempt < 4; ++attempt) {
        std::wstring out(static_cast<std::size_t>(capacity), L'\0');
        const int length =
            ::NormalizeString(NormalizationD, text.c_str(), size, out.data(), capacity);
        if (length > 0) {
            out.resize(static_cast<std::size_t>(length));
            return out;
        }
        if (::GetLastError() != ERROR_INSUFFICIENT_BUFFER) {
            break;
        }
        capacity = -length;
    }
    return text;
}

// Drops the combining marks: the accents that decomposition set apart. A
// letter of its own such as Ø is a letter (C3_ALPHA) even where the system
// also counts it as non-spacing, as Wine does.
std::wstring WithoutMarks(const std::wstring& text) {
    if (text.empty()) {
        return text;
    }
    std::vector<WORD> kinds(text.size());
    if (!::GetStringTypeW(CT_CTYPE3, text.c_str(), static_cast<int>(text.size()), kinds.data())) {
        return text;
    }
    std::wstring kept;
    kept.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool mark = (kinds[i] & C3_NONSPACING) != 0 && (kinds[i] & C3_ALPHA) == 0;
        if (!mark) {
            kept.push_back(text[i]);
        }
    }
    return kept;
}

// Lower case by the invariant locale: the same for every user.
std::wstring LowerCased(const std::wstring& text) {
    if (text.empty()) {
        return text;
    }
    const int size = static_cast<int>(text.size());
    const int length = ::LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_LOWERCASE, text.c_str(), size,
                                       nullptr, 0, nullptr, nullptr, 0);
    if (length <= 0) {
        return text;
    }
    std::wstring lower(static_cast<std::size_t>(length), L'\0');
    ::LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_LOWERCASE, text.c_str(), size, lower.data(),
                    length, nullptr, nullptr, 0);
    return lower;
}

std::u32string CodePoints(const std::wstring& text) {
    std::u32string points;
    points.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t unit = static_cast<char16_t>(text[i]);
        if (settings::utf8::IsHighSurrogate(unit) && i + 1 < text.size()) {
            const char32_t low = static_cast<char16_t>(text[i + 1]);
            if (settings::utf8::IsLowSurrogate(low)) {
                points.push_back(settings::utf8::FromSurrogates(unit, low));
                ++i;
                continue;
            }
        }
        points.push_back(unit);
    }
    return points;
}

}  // namespace

std::u32string FoldedForOrder(std::string_view name) {
    const std::wstring wide = Widened(name);
    if (wide.empty() && !name.empty()) {
        return RawBytes(name);  // not UTF-8
    }
    return CodePoints(LowerCased(WithoutMarks(Decomposed(wide))));
}

}  // namespace ui
