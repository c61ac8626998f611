#pragma once

#include <string_view>

namespace tray {

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or
// code points above U+10FFFF). Runs near memory speed: eight ASCII bytes at
// a time, other bytes through a small state machine without branches on
// their values.
bool IsValidUtf8(std::string_view bytes);

}  // namespace tray
