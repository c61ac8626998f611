#pragma once

// Keyboard shortcuts of the tray program, as they are kept in the settings
// store: a portable text such as "Ctrl+Alt+V", the modifiers first in the
// order Ctrl, Alt, Shift, Super and the key's name last.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ui {

enum Modifier : std::uint8_t {
    kCtrl = 1,
    kAlt = 2,
    kShift = 4,
    kSuper = 8,  // the Windows key, the logo key
};

struct Shortcut {
    std::uint8_t modifiers = 0;
    std::string key;  // a name of ShortcutKeys(): "V", "F12", "Space"
    friend bool operator==(const Shortcut&, const Shortcut&) = default;
};

// The desktops whose rules a shortcut must keep.
enum class ShortcutRules { Linux, Windows };

// "Ctrl+Alt+V". Modifier and key names are read regardless of letter case.
std::string FormatShortcut(const Shortcut& shortcut);
std::optional<Shortcut> ParseShortcut(std::string_view text);

// Why a combination cannot be a shortcut, as Setup tells the user; nothing
// when it can.
std::optional<std::string> RefusalOf(const Shortcut& shortcut, ShortcutRules rules);

// A stored value, as both programs take it.
struct StoredShortcut {
    enum class State {
        None,        // missing or empty
        Set,         // a combination that may be used
        Unreadable,  // not a combination, or one that is refused: taken as none
    };
    State state = State::None;
    Shortcut shortcut;  // when Set
};
StoredShortcut ReadStoredShortcut(std::string_view text, ShortcutRules rules);

// The rules of the platform the program was built for.
ShortcutRules NativeShortcutRules();

}  // namespace ui
