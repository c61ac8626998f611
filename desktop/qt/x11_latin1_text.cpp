/*
 * Serves a UTF-8 text as Latin-1 in pieces, as views of the source when it is all ASCII, otherwise
 * of a buffer converted as far as asked.
 */
#include "desktop/qt/x11_latin1_text.h"

#include <algorithm>
#include <utility>

#include "settings/utf8.h"

namespace desktop::qt {

Latin1Text::Latin1Text(ui::SharedText utf8)
    : utf8_(std::move(utf8)), size_(settings::utf8::CharacterCount(*utf8_)) {
    ascii_ = std::all_of(utf8_->begin(), utf8_->end(),
                         [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
}

std::string_view Latin1Text::Piece(std::size_t offset, std::size_t length) {
    if (ascii_) {
        return std::string_view(*utf8_).substr(std::min(offset, utf8_->size()), length);
    }
    ConvertUpTo(offset + length);
    return std::string_view(converted_).substr(std::min(offset, converted_.size()), length);
}

void Latin1Text::ConvertUpTo(std::size_t end) {
    const std::string_view utf8(*utf8_);
    if (converted_.capacity() < size_) {
        converted_.reserve(size_);
    }
    // read_ continues where the last call stopped. U+00E9 becomes the byte 0xE9, U+20AC a '?';
    // each code point adds one byte.
    while (converted_.size() < end && read_ < utf8.size()) {
        const char32_t codePoint = settings::utf8::Next(utf8, read_);
        converted_ += codePoint < 0x100 ? static_cast<char>(codePoint) : '?';
    }
}

}  // namespace desktop::qt
