/*
 * Builds a name's sort key with utf8proc, one code point at a time. FoldedForOrder walks the UTF-8
 * bytes and AppendFolded adds what is left of each code point, which may be nothing. One malformed
 * sequence discards the partial key and the whole name falls back to RawBytes.
 */
#include <utf8proc.h>

#include <array>

#include "ui/name_folding.h"

namespace ui {

namespace {

constexpr auto kDecomposeWithoutMarks =
    static_cast<utf8proc_option_t>(UTF8PROC_DECOMPOSE | UTF8PROC_STRIPMARK);

// Appends the decomposed, mark-free, lower-case form of one code point.
void AppendFolded(utf8proc_int32_t codePoint, std::u32string& folded) {
    std::array<utf8proc_int32_t, 32> parts{};
    int boundary = 0;
    const utf8proc_ssize_t count = utf8proc_decompose_char(
        codePoint, parts.data(), static_cast<utf8proc_ssize_t>(parts.size()),
        kDecomposeWithoutMarks, &boundary);
    // A negative count, utf8proc's error result, adds nothing; a count above 32 is cut to the
    // buffer.
    for (utf8proc_ssize_t i = 0; i < count && i < static_cast<utf8proc_ssize_t>(parts.size());
         ++i) {
        folded.push_back(static_cast<char32_t>(utf8proc_tolower(parts[i])));
    }
}

}  // namespace

std::u32string FoldedForOrder(std::string_view name) {
    std::u32string folded;
    folded.reserve(name.size());
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(name.data());
    auto left = static_cast<utf8proc_ssize_t>(name.size());
    while (left > 0) {
        utf8proc_int32_t codePoint = 0;
        const utf8proc_ssize_t used = utf8proc_iterate(bytes, left, &codePoint);
        // Stopping at zero as well keeps the loop from standing still.
        if (used <= 0) {
            return RawBytes(name);
        }
        AppendFolded(codePoint, folded);
        bytes += used;
        left -= used;
    }
    return folded;
}

}  // namespace ui
