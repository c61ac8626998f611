#pragma once

#include <string_view>

namespace ui {

// The one order of every sorted list and of the stored entries: names
// without regard to letter case or accents first (see FoldedForOrder), then
// the exact name, then the tie-break text that a caller gives (the entry's
// path). Independent of the user's locale. Returns <0, 0 or >0.
int CompareNames(std::string_view a, std::string_view b, std::string_view aTieBreak = {},
                 std::string_view bTieBreak = {});

inline bool NameLess(std::string_view a, std::string_view b, std::string_view aTieBreak = {},
                     std::string_view bTieBreak = {}) {
    return CompareNames(a, b, aTieBreak, bTieBreak) < 0;
}

}  // namespace ui
