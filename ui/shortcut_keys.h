#pragma once

// The keys a shortcut may end in, with the codes of each platform: the X11
// keysym and the Windows virtual-key code. The names are those of the
// stored texts.
#include <cstdint>
#include <span>
#include <string_view>

namespace ui {

struct ShortcutKey {
    std::string_view name;
    std::uint32_t keysym;      // X11
    std::uint16_t virtualKey;  // Windows
    // A key that types a character (letters, digits, space, punctuation):
    // alone or with Shift only it would take the user's typing away.
    bool types;
};

std::span<const ShortcutKey> ShortcutKeys();
// By name, regardless of letter case.
const ShortcutKey* FindShortcutKey(std::string_view name);
const ShortcutKey* KeyForKeysym(std::uint32_t keysym);
const ShortcutKey* KeyForVirtualKey(std::uint16_t virtualKey);

}  // namespace ui
