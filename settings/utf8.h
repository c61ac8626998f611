#pragma once
// UTF-8, the encoding of every text the programs keep, and its conversions to
// and from UTF-16, which the Windows calls take.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace settings::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or
// code points above U+10FFFF). Runs near memory speed: eight ASCII bytes at
// a time, other bytes through a small state machine without branches on
// their values.
bool IsValid(std::string_view bytes);

// A byte 10xxxxxx, which continues the character that an earlier byte began.
constexpr bool IsContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The UTF-8 form of one code point.
struct Encoded {
    unsigned char length = 0;
    std::array<char, 4> bytes{};

    constexpr std::string_view View() const { return {bytes.data(), length}; }
};

// `codePoint` is at most U+10FFFF and no surrogate.
constexpr Encoded Encode(char32_t codePoint) {
    Encoded encoded;
    const auto put = [&](unsigned value) {
        encoded.bytes[encoded.length++] = static_cast<char>(value);
    };
    if (codePoint < 0x80) {
        put(codePoint);
    } else if (codePoint < 0x800) {
        put(0xC0 | (codePoint >> 6));
        put(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        put(0xE0 | (codePoint >> 12));
        put(0x80 | ((codePoint >> 6) & 0x3F));
        put(0x80 | (codePoint & 0x3F));
    } else {
        put(0xF0 | (codePoint >> 18));
        put(0x80 | ((codePoint >> 12) & 0x3F));
        put(0x80 | ((codePoint >> 6) & 0x3F));
        put(0x80 | (codePoint & 0x3F));
    }
    return encoded;
}

inline void Append(std::string& text, char32_t codePoint) {
    text += Encode(codePoint).View();
}

// The code point at `at`, which moves past it. Bytes that are not well-formed
// UTF-8 give U+FFFD for each longest start of a sequence that they hold (a
// stray byte, or a lead with the continuation bytes that fit it before a
// byte that does not), so nothing well-formed after them is lost.
char32_t Next(std::string_view text, std::size_t& at);

// Characters counted the lenient way, for texts that may hold stray bytes:
// a character is any byte together with the continuation bytes after it.
std::size_t CharacterCount(std::string_view text);
// The offset just after the first `count` characters; none when the text has
// fewer.
std::optional<std::size_t> OffsetAfterCharacters(std::string_view text, std::size_t count);
// The longest start of `text`, at most `limit` bytes, that ends before a
// character and not inside one.
std::size_t FittingLength(std::string_view text, std::size_t limit);

constexpr bool IsHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

constexpr bool IsLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

constexpr char32_t FromSurrogates(char32_t high, char32_t low) {
    return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}

// The code point of the UTF-16 units at `at` in `units` (anything with
// size() and an index that gives 16-bit units), which moves past them. A
// surrogate without its partner gives U+FFFD.
template <typename Units>
char32_t NextOfUtf16(const Units& units, std::size_t& at) {
    const char32_t unit = static_cast<char16_t>(units[at++]);
    if (!IsHighSurrogate(unit)) {
        return IsLowSurrogate(unit) ? kReplacement : unit;
    }
    if (at == units.size()) {
        return kReplacement;
    }
    const char32_t low = static_cast<char16_t>(units[at]);
    if (!IsLowSurrogate(low)) {
        return kReplacement;
    }
    ++at;
    return FromSurrogates(unit, low);
}

// UTF-16 text as UTF-8; a surrogate without its partner becomes U+FFFD.
template <typename Units>
std::string FromUtf16(const Units& units) {
    std::string text;
    // At most three bytes for each unit (a pair of them gives four).
    text.reserve(units.size() * 3);
    for (std::size_t at = 0; at < units.size();) {
        Append(text, NextOfUtf16(units, at));
    }
    return text;
}

// The text as UTF-16; bytes that are not UTF-8 become U+FFFD as in Next.
template <typename Unit>
std::basic_string<Unit> ToUtf16(std::string_view text) {
    static_assert(sizeof(Unit) == 2, "UTF-16 units are 16 bits wide");
    std::basic_string<Unit> units;
    units.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const char32_t codePoint = Next(text, at);
        if (codePoint < 0x10000) {
            units += static_cast<Unit>(codePoint);
        } else {
            units += static_cast<Unit>(0xD800 + ((codePoint - 0x10000) >> 10));
            units += static_cast<Unit>(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
        }
    }
    return units;
}

}  // namespace settings::utf8
