#include "tray/utf16_decoding.h"

#include <cstddef>
#include <cstdint>

namespace tray {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

enum class ByteOrder { Little, Big };

std::optional<ByteOrder> MarkedOrder(std::string_view bytes) {
    if (bytes.starts_with("\xFF\xFE")) {
        return ByteOrder::Little;
    }
    if (bytes.starts_with("\xFE\xFF")) {
        return ByteOrder::Big;
    }
    return std::nullopt;
}

bool IsHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

void AppendUtf8(std::string& text, char32_t codePoint) {
    if (codePoint < 0x80) {
        text += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        text += static_cast<char>(0xC0 | (codePoint >> 6));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        text += static_cast<char>(0xE0 | (codePoint >> 12));
        text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (codePoint >> 18));
        text += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

// Reads the code units of the bytes after the mark.
class CodeUnits {
public:
    CodeUnits(std::string_view bytes, ByteOrder order) : bytes_(bytes), order_(order) {}

    bool Done() const { return at_ >= bytes_.size(); }
    // A last byte without its pair.
    bool OnlyOneByteLeft() const { return bytes_.size() - at_ == 1; }
    char32_t Peek() const {
        const auto first = static_cast<unsigned char>(bytes_[at_]);
        const auto second = static_cast<unsigned char>(bytes_[at_ + 1]);
        return order_ == ByteOrder::Little ? char32_t(first | (second << 8))
                                           : char32_t((first << 8) | second);
    }
    bool HasUnit() const { return bytes_.size() - at_ >= 2; }
    void Skip() { at_ += 2; }
    void SkipByte() { ++at_; }

private:
    std::string_view bytes_;
    ByteOrder order_;
    std::size_t at_ = 0;
};

char32_t NextCodePoint(CodeUnits& units) {
    if (units.OnlyOneByteLeft()) {
        units.SkipByte();
        return kReplacement;
    }
    const char32_t unit = units.Peek();
    units.Skip();
    if (IsLowSurrogate(unit)) {
        return kReplacement;
    }
    if (!IsHighSurrogate(unit)) {
        return unit;
    }
    if (!units.HasUnit() || !IsLowSurrogate(units.Peek())) {
        return kReplacement;
    }
    const char32_t low = units.Peek();
    units.Skip();
    return 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
}

}  // namespace

std::optional<std::string> DecodeMarkedUtf16(std::string_view bytes) {
    const std::optional<ByteOrder> order = MarkedOrder(bytes);
    if (!order) {
        return std::nullopt;
    }
    CodeUnits units(bytes.substr(2), *order);
    std::string text;
    // Most text is below U+0800: at most three bytes for each two read.
    text.reserve(bytes.size() / 2 * 3);
    while (!units.Done()) {
        AppendUtf8(text, NextCodePoint(units));
    }
    return text;
}

}  // namespace tray
