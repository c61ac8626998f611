/*
 * Turns key combinations into their stored text and back, and decides which ones may be used.
 * ReadStoredShortcut parses a text with ParseShortcut and passes the result to RefusalOf, so a
 * text that parses can still end as Unreadable. Parsing takes the key's spelling from the key
 * table, and the refusal rules rely on it, because they compare key names exactly.
 */
#include "ui/shortcut.h"

#include <array>
#include <utility>

#include "ui/shortcut_keys.h"

namespace ui {

namespace {

struct ModifierName {
    Modifier modifier;
    std::string_view name;
};

// In the order in which a shortcut's text gives them.
constexpr std::array<ModifierName, 4> kModifierNames = {{
    {kCtrl, "Ctrl"},
    {kAlt, "Alt"},
    {kShift, "Shift"},
    {kSuper, "Super"},
}};

bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Folds only A to Z, so the result does not depend on the locale.
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

std::optional<Modifier> ModifierNamed(std::string_view name) {
    for (const ModifierName& known : kModifierNames) {
        if (SameLetters(known.name, name)) {
            return known.modifier;
        }
    }
    // A second spelling that is read but not written: FormatShortcut gives "Ctrl".
    if (SameLetters(name, "Control")) {
        return kCtrl;
    }
    return std::nullopt;
}

bool IsFunctionKey(std::string_view key, int first, int last) {
    // At most two digits follow the F, so the number stays below 100 and cannot overflow; "F12"
    // gives 1 * 10 + 2 = 12.
    if (key.size() < 2 || key.size() > 3 || key[0] != 'F') {
        return false;
    }
    int number = 0;
    for (char c : key.substr(1)) {
        if (c < '0' || c > '9') {
            return false;
        }
        number = number * 10 + (c - '0');
    }
    return number >= first && number <= last;
}

// Combinations the desktops keep for themselves: switching windows, closing
// them, the window menu, the login screen, the text consoles, screenshots.
bool ReservedBySystem(const Shortcut& shortcut) {
    const std::uint8_t mods = shortcut.modifiers;
    const std::string& key = shortcut.key;
    // Both bits must be set, and further modifiers do not matter: Ctrl+Alt+Shift+Delete is
    // reserved too. The Alt+F4 and Alt+Space tests below compare all modifiers, so Shift+Alt+F4
    // passes them.
    const bool ctrlAlt = (mods & (kCtrl | kAlt)) == (kCtrl | kAlt);
    return (key == "Tab" && (mods & (kAlt | kCtrl | kSuper)) != 0) ||
           (key == "F4" && mods == kAlt) || (key == "Space" && mods == kAlt) ||
           (ctrlAlt && (key == "Delete" || key == "Backspace" || IsFunctionKey(key, 1, 12))) ||
           key == "Print";
}

}  // namespace

std::string FormatShortcut(const Shortcut& shortcut) {
    std::string text;
    for (const ModifierName& known : kModifierNames) {
        if ((shortcut.modifiers & known.modifier) != 0) {
            text.append(known.name).push_back('+');
        }
    }
    return text + shortcut.key;
}

// Cuts one modifier off the front per round: "Ctrl+Alt+V" gives "Ctrl", then "Alt", and "V", with
// no plus after it, is the key. Modifiers may come in any order.
std::optional<Shortcut> ParseShortcut(std::string_view text) {
    Shortcut shortcut;
    while (true) {
        const std::size_t plus = text.find('+');
        const std::string_view part = text.substr(0, plus);
        if (plus == std::string_view::npos) {
            // An empty part matches no key, so "" and "Ctrl+" give nothing.
            const ShortcutKey* key = FindShortcutKey(part);
            if (!key) {
                return std::nullopt;
            }
            // The table's spelling, not the text's: "ctrl+v" is kept as "V".
            shortcut.key = std::string(key->name);
            return shortcut;
        }
        const std::optional<Modifier> modifier = ModifierNamed(part);
        // A modifier given twice is refused, also under both its names, as in "Ctrl+Control+V".
        if (!modifier || (shortcut.modifiers & *modifier) != 0) {
            return std::nullopt;
        }
        shortcut.modifiers |= *modifier;
        text.remove_prefix(plus + 1);
    }
}

std::optional<std::string> RefusalOf(const Shortcut& shortcut, ShortcutRules rules) {
    const std::string combination = FormatShortcut(shortcut);
    const ShortcutKey* key = FindShortcutKey(shortcut.key);
    if (!key) {
        return "This key cannot be used in a shortcut.";
    }
    if (shortcut.key == "Esc") {
        return std::string("Esc closes menus and dialogs, so it cannot be a shortcut.");
    }
    if (rules == ShortcutRules::Windows && (shortcut.modifiers & kSuper) != 0) {
        return combination + " uses the Windows key, whose combinations belong to Windows.";
    }
    if (rules == ShortcutRules::Windows && shortcut.key == "F12" && shortcut.modifiers == 0) {
        return combination + " is kept by Windows.";
    }
    // With the Shift bit masked out, zero means no modifier or Shift alone. Shift+F5 passes,
    // Shift+V does not. This comes before the reserved combinations, so Print alone gets this
    // message.
    if ((shortcut.modifiers & ~kShift) == 0 && !IsFunctionKey(shortcut.key, 1, 24)) {
        return combination + " needs Ctrl, Alt or Super with it.";
    }
    if (ReservedBySystem(shortcut)) {
        return combination + " is kept by the system.";
    }
    return std::nullopt;
}

StoredShortcut ReadStoredShortcut(std::string_view text, ShortcutRules rules) {
    if (text.empty()) {
        return {};
    }
    std::optional<Shortcut> shortcut = ParseShortcut(text);
    // The parse result is tested first, since RefusalOf needs a value to look at.
    if (!shortcut || RefusalOf(*shortcut, rules)) {
        return {StoredShortcut::State::Unreadable, {}};
    }
    return {StoredShortcut::State::Set, std::move(*shortcut)};
}

ShortcutRules NativeShortcutRules() {
#ifdef _WIN32
    return ShortcutRules::Windows;
#else
    return ShortcutRules::Linux;
#endif
}

}  // namespace ui
