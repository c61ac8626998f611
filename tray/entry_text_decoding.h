#pragma once

#include <string>
#include <string_view>

namespace tray {

// The text of an entry's file as UTF-8, from the file's bytes. Bytes that
// begin with a UTF-16 byte order mark are UTF-16 text. Other bytes that are
// valid UTF-8 are taken as they are, without a leading byte order mark; any
// other bytes are Windows-1252 text, each byte one character, so no byte is
// lost (the five bytes that code page leaves undefined stand for the control
// characters of the same number).
std::string DecodeEntryText(std::string bytes);

// The Unicode code point that a Windows-1252 byte stands for.
char32_t Windows1252CodePoint(unsigned char byte);

}  // namespace tray
