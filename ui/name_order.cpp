#include "ui/name_order.h"

#include <algorithm>

namespace ui {

namespace {

// ASCII letters fold to lower case; other bytes (UTF-8 sequences among them)
// compare as they stand, which keeps the order total and stable.
unsigned char Folded(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte >= 'A' && byte <= 'Z') ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

int CompareFolded(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const unsigned char x = Folded(a[i]);
        const unsigned char y = Folded(b[i]);
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    if (a.size() == b.size()) {
        return 0;
    }
    return a.size() < b.size() ? -1 : 1;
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
    if (const int exact = Sign(a.compare(b)); exact != 0) {
        return exact;
    }
    return Sign(aTieBreak.compare(bTieBreak));
}

}  // namespace ui
