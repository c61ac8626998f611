/*
 * Turns marked UTF-16 into UTF-8: the first two bytes choose the byte order, CodeUnits presents
 * the rest as 16-bit units without copying them, and the UTF-8 helper converts those. Without a
 * mark there is no result, so the caller can tell other bytes from decoded text.
 */
#include "tray/utf16_decoding.h"

#include <cstddef>

#include "settings/utf8.h"

namespace tray {

namespace {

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

// The whole code units of the bytes after the mark, read in their order.
class CodeUnits {
public:
    CodeUnits(std::string_view bytes, ByteOrder order) : bytes_(bytes), order_(order) {}

    // Rounds down: 5 bytes give 2 units, and the odd byte is never indexed.
    std::size_t size() const { return bytes_.size() / 2; }
    char16_t operator[](std::size_t index) const {
        // Unsigned, since a negative char would spread its sign bits over the other byte. Bytes 41
        // 00 read as 0x0041 in little-endian order, 0x4100 in big-endian.
        const auto first = static_cast<unsigned char>(bytes_[2 * index]);
        const auto second = static_cast<unsigned char>(bytes_[2 * index + 1]);
        return order_ == ByteOrder::Little ? char16_t(first | (second << 8))
                                           : char16_t((first << 8) | second);
    }
    // A last byte without its pair.
    bool HasByteLeftOver() const { return bytes_.size() % 2 != 0; }

private:
    std::string_view bytes_;
    ByteOrder order_;
};

}  // namespace

std::optional<std::string> DecodeMarkedUtf16(std::string_view bytes) {
    const std::optional<ByteOrder> order = MarkedOrder(bytes);
    if (!order) {
        return std::nullopt;
    }
    const CodeUnits units(bytes.substr(2), *order);
    std::string text = settings::utf8::FromUtf16(units);
    if (units.HasByteLeftOver()) {
        settings::utf8::Append(text, settings::utf8::kReplacement);
    }
    return text;
}

}  // namespace tray
