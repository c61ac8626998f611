// The program's own UTF-8 check and UTF-16 conversions against the system's:
// the store's file and Narrow read UTF-16 with them, and the names' folding
// checks and widens UTF-8 with them.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "desktop/win32/win32_api.h"
#include "settings/utf8.h"

namespace {

namespace utf8 = settings::utf8;

// MultiByteToWideChar, with its failure as nothing.
std::optional<std::wstring> SystemWidened(std::string_view text, DWORD flags) {
    const int length = static_cast<int>(text.size());
    const int size = ::MultiByteToWideChar(CP_UTF8, flags, text.data(), length, nullptr, 0);
    if (size <= 0) {
        return std::nullopt;
    }
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    ::MultiByteToWideChar(CP_UTF8, flags, text.data(), length, wide.data(), size);
    return wide;
}

std::string SystemNarrowed(std::wstring_view wide) {
    const int length = static_cast<int>(wide.size());
    const int size =
        ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, narrow.data(), size, nullptr, nullptr);
    return narrow;
}

std::string Units(std::wstring_view wide) {
    std::ostringstream out;
    out << std::hex;
    for (const wchar_t unit : wide) {
        out << static_cast<unsigned>(unit) << ' ';
    }
    return out.str();
}

// Every pair of bytes and every triple with a sample last byte, between
// ASCII letters: the system refuses exactly the texts that are not UTF-8,
// and widens the others the same way. (Its replacements for bad bytes are
// its own: Wine's take the byte after a cut sequence too. Widen keeps them.)
TEST(Utf16Conversion, RefusesAndWidensUtf8AsTheSystemDoes) {
    const std::vector<unsigned> lastBytes{0x00, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0,
                                          0xBF, 0xC0, 0xC2, 0xE0, 0xF0, 0xFF};
    int disagreements = 0;
    int valid = 0;
    for (unsigned first = 0x80; first < 256; ++first) {
        for (unsigned second = 0; second < 256; ++second) {
            for (unsigned third : lastBytes) {
                for (const bool triple : {false, true}) {
                    std::string text{'a', static_cast<char>(first), static_cast<char>(second)};
                    if (triple) {
                        text += static_cast<char>(third);
                    }
                    text += 'z';
                    const std::optional<std::wstring> system =
                        SystemWidened(text, MB_ERR_INVALID_CHARS);
                    const bool agrees = utf8::IsValid(text) ? system == utf8::ToUtf16<wchar_t>(text)
                                                            : !system.has_value();
                    valid += system.has_value() ? 1 : 0;
                    if (!agrees && ++disagreements < 10) {
                        ADD_FAILURE()
                            << std::hex << first << " " << second << " " << (triple ? third : 0u)
                            << ": system " << Units(system.value_or(L"(refused)")) << ", own "
                            << Units(utf8::ToUtf16<wchar_t>(text));
                    }
                }
            }
        }
    }
    EXPECT_EQ(disagreements, 0);
    EXPECT_GT(valid, 0);
}

TEST(Utf16Conversion, WritesUtf8AsTheSystemDoes) {
    const std::vector<std::wstring> texts{
        L"",
        L"Gr\u00FC\u00DFe \U0001F600 \u2713",
        L"\U0010FFFF",
        std::wstring{L'a', wchar_t(0xD83D)},
        std::wstring{wchar_t(0xD83D), L'b'},
        std::wstring{wchar_t(0xDE00), L'c'},
        std::wstring{wchar_t(0xD83D), wchar_t(0xD83D), wchar_t(0xDE00)},
    };
    for (const std::wstring& text : texts) {
        EXPECT_EQ(utf8::FromUtf16(text), SystemNarrowed(text))
            << utf8::FromUtf16(text).size() << " bytes";
    }
}

}  // namespace
