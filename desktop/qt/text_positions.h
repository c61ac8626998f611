#pragma once

#include <QString>

namespace desktop::qt {

// The form kit counts text positions in characters (code points); a QString
// counts UTF-16 units, two for a character beyond the Basic Multilingual Plane.
int CodePointCount(const QString& text);
// The UTF-16 index at which the character at `characters` starts (clamped).
int Utf16Index(const QString& text, int characters);
// The number of characters before a UTF-16 index.
int CharacterIndex(const QString& text, int utf16Index);

}  // namespace desktop::qt
