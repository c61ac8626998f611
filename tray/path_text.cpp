/*
 * Upper-cases a copy byte by byte, independent of the locale, so the length never changes.
 */
#include "tray/path_text.h"

namespace tray {

std::string UpperCased(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return upper;
}

}  // namespace tray
