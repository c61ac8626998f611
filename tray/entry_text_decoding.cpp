/*
 * Turns raw bytes into UTF-8 by trying the strictest reading first: marked UTF-16, then valid
 * UTF-8, then Windows-1252, which accepts any byte. The last reading copies from a table of
 * encoded characters that is computed at compile time.
 */
#include "tray/entry_text_decoding.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "settings/utf8.h"
#include "tray/utf16_decoding.h"

namespace tray {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Code points of the bytes 0x80 to 0x9F; the rest of the code page equals
// Latin-1.
constexpr std::array<char16_t, 32> kHighControlRange = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

// 0x80 is looked up and gives U+20AC, while 0xE9 lies outside the table and stays U+00E9.
constexpr char32_t CodePointOf(unsigned char byte) {
    return byte >= 0x80 && byte <= 0x9F ? kHighControlRange[byte - 0x80] : byte;
}

// The UTF-8 form of each byte's character.
constexpr std::array<settings::utf8::Encoded, 256> MakeUtf8Table() {
    std::array<settings::utf8::Encoded, 256> table{};
    for (int byte = 0; byte < 256; ++byte) {
        table[static_cast<std::size_t>(byte)] =
            settings::utf8::Encode(CodePointOf(static_cast<unsigned char>(byte)));
    }
    return table;
}

constexpr std::array<settings::utf8::Encoded, 256> kUtf8OfByte = MakeUtf8Table();

std::string FromWindows1252(std::string_view bytes) {
    // Measures first, so the text is allocated once and the copy below fits exactly. The bytes 80
    // 35 need 3 + 1 = 4.
    std::size_t length = 0;
    for (char byte : bytes) {
        length += kUtf8OfByte[static_cast<unsigned char>(byte)].length;
    }
    std::string text(length, '\0');
    char* out = text.data();
    for (char byte : bytes) {
        const settings::utf8::Encoded& encoded = kUtf8OfByte[static_cast<unsigned char>(byte)];
        std::memcpy(out, encoded.bytes.data(), encoded.length);
        out += encoded.length;
    }
    return text;
}

}  // namespace

char32_t Windows1252CodePoint(unsigned char byte) {
    return CodePointOf(byte);
}

std::string DecodeEntryText(std::string bytes) {
    if (std::optional<std::string> text = DecodeMarkedUtf16(bytes)) {
        return *std::move(text);
    }
    if (!settings::utf8::IsValid(bytes)) {
        // A lone E9, for example, is not valid UTF-8 and becomes C3 A9. A leading UTF-8 mark is
        // not removed on this path.
        return FromWindows1252(bytes);
    }
    if (std::string_view(bytes).starts_with(kByteOrderMark)) {
        bytes.erase(0, kByteOrderMark.size());
    }
    return bytes;
}

}  // namespace tray
