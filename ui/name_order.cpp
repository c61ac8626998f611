/*
 * Compares names by up to three keys, moving to the next only on a tie. Two ASCII names are folded
 * byte by byte without building strings; a non-ASCII character in either sends both through
 * FoldedForOrder. The two routes must agree on ASCII text, or a list mixing both kinds of name
 * would have no consistent order.
 */
#include "ui/name_order.h"

#include <algorithm>

#include "ui/name_folding.h"

namespace ui {

namespace {

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

unsigned char AsciiLower(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte >= 'A' && byte <= 'Z') ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

// Plain ASCII names, the common case, need no Unicode data: their folded
// form is their lower case.
int CompareAsciiFolded(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const unsigned char x = AsciiLower(a[i]);
        const unsigned char y = AsciiLower(b[i]);
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    if (a.size() == b.size()) {
        return 0;
    }
    // The shorter name goes first when it is a prefix of the other: "Ab" before "abc".
    return a.size() < b.size() ? -1 : 1;
}

int CompareFolded(std::string_view a, std::string_view b) {
    if (IsAscii(a) && IsAscii(b)) {
        return CompareAsciiFolded(a, b);
    }
    const int order = FoldedForOrder(a).compare(FoldedForOrder(b));
    return (order > 0) - (order < 0);
}

int Sign(int value) {
    return (value > 0) - (value < 0);
}

}  // namespace

int CompareNames(std::string_view a, std::string_view b, std::string_view aTieBreak,
                 std::string_view bTieBreak) {
    if (const int folded = CompareFolded(a, b); folded != 0) {
        return folded;
    }
    // Names that fold alike are split by their bytes: "Readme" comes before "readme", as R is 0x52
    // and r is 0x72.
    if (const int exact = Sign(a.compare(b)); exact != 0) {
        return exact;
    }
    return Sign(aTieBreak.compare(bTieBreak));
}

}  // namespace ui
