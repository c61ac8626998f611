/*
 * Builds one table of keys at compile time and searches it by name, by keysym or by virtual-key
 * code. The lookups go through the table in order and return a pointer into it, or null when
 * nothing matches. The table is constant and lives as long as the program, so callers may keep
 * these pointers and the span.
 */
#include "ui/shortcut_keys.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace ui {

namespace {

constexpr bool SameLetters(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    // The sizes are compared first because this form of std::equal reads as many characters from b
    // as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

constexpr std::array<std::string_view, 26> kLetters = {"A", "B", "C", "D", "E", "F", "G", "H", "I",
                                                       "J", "K", "L", "M", "N", "O", "P", "Q", "R",
                                                       "S", "T", "U", "V", "W", "X", "Y", "Z"};
constexpr std::array<std::string_view, 10> kDigits = {"0", "1", "2", "3", "4",
                                                      "5", "6", "7", "8", "9"};
constexpr std::array<std::string_view, 24> kFunctionKeys = {
    "F1",  "F2",  "F3",  "F4",  "F5",  "F6",  "F7",  "F8",  "F9",  "F10", "F11", "F12",
    "F13", "F14", "F15", "F16", "F17", "F18", "F19", "F20", "F21", "F22", "F23", "F24"};

// The named keys; keysyms and virtual-key codes as the platforms number them.
constexpr std::array<ShortcutKey, 28> kNamedKeys = {{
    {"Space", 0x0020, 0x20, true},       {"Minus", 0x002d, 0xbd, true},
    {"Equal", 0x003d, 0xbb, true},       {"Comma", 0x002c, 0xbc, true},
    {"Period", 0x002e, 0xbe, true},      {"Slash", 0x002f, 0xbf, true},
    {"Semicolon", 0x003b, 0xba, true},   {"Apostrophe", 0x0027, 0xde, true},
    {"BracketLeft", 0x005b, 0xdb, true}, {"BracketRight", 0x005d, 0xdd, true},
    {"Backslash", 0x005c, 0xdc, true},   {"Grave", 0x0060, 0xc0, true},
    {"Tab", 0xff09, 0x09, false},        {"Return", 0xff0d, 0x0d, false},
    {"Esc", 0xff1b, 0x1b, false},        {"Backspace", 0xff08, 0x08, false},
    {"Insert", 0xff63, 0x2d, false},     {"Delete", 0xffff, 0x2e, false},
    {"Home", 0xff50, 0x24, false},       {"End", 0xff57, 0x23, false},
    {"PageUp", 0xff55, 0x21, false},     {"PageDown", 0xff56, 0x22, false},
    {"Left", 0xff51, 0x25, false},       {"Up", 0xff52, 0x26, false},
    {"Right", 0xff53, 0x27, false},      {"Down", 0xff54, 0x28, false},
    {"Print", 0xff61, 0x2c, false},      {"Pause", 0xff13, 0x13, false},
}};

// 26 + 10 + 24 + 28 = 88. BuildKeys fills exactly this many entries; an entry left over would have
// an empty name, which an empty text would then match.
constexpr std::size_t kKeyCount =
    kLetters.size() + kDigits.size() + kFunctionKeys.size() + kNamedKeys.size();

// Joins the four lists, with n running on from one loop to the next. The codes of letters, digits
// and function keys are counted up from the first of each group, so those lists must stay in order
// without gaps.
constexpr std::array<ShortcutKey, kKeyCount> BuildKeys() {
    std::array<ShortcutKey, kKeyCount> keys{};
    std::size_t n = 0;
    for (std::size_t i = 0; i < kLetters.size(); ++i) {
        // The lower-case keysym is the key's own; upper case is Shift's level.
        keys[n++] = {kLetters[i], std::uint32_t(0x61 + i), std::uint16_t(0x41 + i), true};
    }
    for (std::size_t i = 0; i < kDigits.size(); ++i) {
        keys[n++] = {kDigits[i], std::uint32_t(0x30 + i), std::uint16_t(0x30 + i), true};
    }
    for (std::size_t i = 0; i < kFunctionKeys.size(); ++i) {
        // For "F12", i is 11: keysym 0xffbe + 11 = 0xffc9, virtual key 0x70 + 11 = 0x7b.
        keys[n++] = {kFunctionKeys[i], std::uint32_t(0xffbe + i), std::uint16_t(0x70 + i), false};
    }
    for (const ShortcutKey& key : kNamedKeys) {
        keys[n++] = key;
    }
    return keys;
}

constexpr std::array<ShortcutKey, kKeyCount> kKeys = BuildKeys();

}  // namespace

std::span<const ShortcutKey> ShortcutKeys() {
    return kKeys;
}

const ShortcutKey* FindShortcutKey(std::string_view name) {
    const auto found = std::find_if(kKeys.begin(), kKeys.end(), [&](const ShortcutKey& key) {
        return SameLetters(key.name, name);
    });
    return found == kKeys.end() ? nullptr : &*found;
}

const ShortcutKey* KeyForKeysym(std::uint32_t keysym) {
    // Shift's level of a letter names the same key.
    if (keysym >= 0x41 && keysym <= 0x5a) {
        // 0x56 becomes 0x76, the keysym stored for "V". Only letters are mapped this way: the
        // keysym of an exclamation mark, 0x21, finds no key.
        keysym += 0x20;
    }
    const auto found = std::find_if(kKeys.begin(), kKeys.end(),
                                    [&](const ShortcutKey& key) { return key.keysym == keysym; });
    return found == kKeys.end() ? nullptr : &*found;
}

// The two numberings overlap, so a code must go to its own lookup: 0x27 is Right here but
// Apostrophe as a keysym. A letter has a single virtual-key code whether Shift is down or not, so
// nothing is mapped first.
const ShortcutKey* KeyForVirtualKey(std::uint16_t virtualKey) {
    const auto found = std::find_if(kKeys.begin(), kKeys.end(), [&](const ShortcutKey& key) {
        return key.virtualKey == virtualKey;
    });
    return found == kKeys.end() ? nullptr : &*found;
}

}  // namespace ui
