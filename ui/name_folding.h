#pragma once

#include <string>
#include <string_view>

namespace ui {

// The first-level sort key of a name: its characters decomposed, without
// their accents and other marks, and in lower case, as code points. The
// result depends on the Unicode data alone, not on the user's locale, and is
// the same on Linux (utf8proc) and on Windows (the system's invariant
// normalisation and case mapping). A name that is not UTF-8 gives its bytes
// as they are.
std::u32string FoldedForOrder(std::string_view name);

// The bytes of a text, each as one code unit: the key of a name that is not UTF-8.
inline std::u32string RawBytes(std::string_view text) {
    std::u32string bytes;
    bytes.reserve(text.size());
    for (const char byte : text) {
        bytes.push_back(static_cast<unsigned char>(byte));
    }
    return bytes;
}

}  // namespace ui
