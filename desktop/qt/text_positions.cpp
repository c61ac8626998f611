/*
 * Converts between character and UTF-16 positions by walking the text from its start. A surrogate
 * without its partner counts as one character.
 */
#include "desktop/qt/text_positions.h"

#include <algorithm>

namespace desktop::qt {

namespace {

// A high surrogate followed by a low one counts once: the low one is skipped.
bool ContinuesCharacter(const QString& text, int index) {
    return index > 0 && text.at(index).isLowSurrogate() && text.at(index - 1).isHighSurrogate();
}

}  // namespace

int CodePointCount(const QString& text) {
    return CharacterIndex(text, static_cast<int>(text.size()));
}

int Utf16Index(const QString& text, int characters) {
    const int size = static_cast<int>(text.size());
    int index = 0;
    for (int counted = 0; index < size && counted < characters; ++counted) {
        // Steps over a pair at once: with an emoji between "a" and "b", two characters lead to
        // index 1, then 3.
        index += index + 1 < size && ContinuesCharacter(text, index + 1) ? 2 : 1;
    }
    return index;
}

int CharacterIndex(const QString& text, int utf16Index) {
    // An index inside a pair counts the character it splits, as the high half lies before it.
    const int end = std::clamp(utf16Index, 0, static_cast<int>(text.size()));
    int characters = 0;
    for (int index = 0; index < end; ++index) {
        if (!ContinuesCharacter(text, index)) {
            ++characters;
        }
    }
    return characters;
}

}  // namespace desktop::qt
