#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "ui/desktop.h"

namespace desktop::qt {

// A UTF-8 text as Latin-1 (the X STRING target), characters beyond Latin-1
// as '?'. The conversion is made piece by piece as requestors take the text,
// and once only, however many of them ask: an owner keeps one of these for
// its text. A text of ASCII only is served as it stands, without a copy.
class Latin1Text {
public:
    explicit Latin1Text(ui::SharedText utf8);

    // The length in bytes (for text that is not well-formed UTF-8 a lower
    // bound, as an incremental transfer announces it).
    std::size_t Size() const { return size_; }
    // At most `length` bytes from `offset`; shorter at the end. May throw
    // std::bad_alloc.
    std::string_view Piece(std::size_t offset, std::size_t length);

private:
    void ConvertUpTo(std::size_t end);

    ui::SharedText utf8_;
    std::size_t size_ = 0;
    bool ascii_ = false;
    std::string converted_;
    std::size_t read_ = 0;  // the UTF-8 bytes converted so far
};

}  // namespace desktop::qt
