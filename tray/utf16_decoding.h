#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tray {

// Text saved as UTF-16 (the "Unicode" choice of Windows editors), as UTF-8.
// Only bytes that begin with a UTF-16 byte order mark count as UTF-16: FF FE
// for little-endian, FE FF for big-endian; the mark itself is dropped. A
// surrogate without its partner, and a last byte without its pair, each
// become U+FFFD. None for bytes without a mark.
std::optional<std::string> DecodeMarkedUtf16(std::string_view bytes);

}  // namespace tray
