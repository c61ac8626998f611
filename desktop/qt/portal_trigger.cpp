/*
 * Translates between the program's shortcuts and the texts exchanged with the desktop portal:
 * triggers, shortcut ids and request paths. Two tables serve both directions, so a trigger that
 * PortalTrigger writes from known keys can be read back by ParsePortalTrigger. PortalOutcome uses
 * that parser to judge whether the portal bound the keys asked for, and the ids carry the action
 * ahead of the trigger, so that it can be recovered from the id alone.
 */
#include "desktop/qt/portal_trigger.h"

#include <array>
#include <utility>

#include "ui/shortcut_keys.h"

namespace desktop::qt {

namespace {

// Our names of the keys whose keysym names are not the names themselves;
// letters are lower case there.
constexpr std::array<std::pair<std::string_view, std::string_view>, 16> kKeysymNames = {{
    {"Space", "space"},
    {"Minus", "minus"},
    {"Equal", "equal"},
    {"Comma", "comma"},
    {"Period", "period"},
    {"Slash", "slash"},
    {"Semicolon", "semicolon"},
    {"Apostrophe", "apostrophe"},
    {"BracketLeft", "bracketleft"},
    {"BracketRight", "bracketright"},
    {"Backslash", "backslash"},
    {"Grave", "grave"},
    {"Esc", "Escape"},
    {"Backspace", "BackSpace"},
    {"PageUp", "Page_Up"},
    {"PageDown", "Page_Down"},
}};

// The order here is the order in which PortalTrigger writes modifiers; parsing accepts them in any
// order.
constexpr std::array<std::pair<ui::Modifier, std::string_view>, 4> kModifierNames = {{
    {ui::kCtrl, "CTRL"},
    {ui::kAlt, "ALT"},
    {ui::kShift, "SHIFT"},
    {ui::kSuper, "LOGO"},
}};

// Names outside the table pass unchanged, except that a single capital is lowered: "PageUp" gives
// "Page_Up", "V" gives "v".
std::string KeysymName(std::string_view key) {
    for (const auto& [ours, keysym] : kKeysymNames) {
        if (ours == key) {
            return std::string(keysym);
        }
    }
    std::string name(key);
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') {
        name[0] = static_cast<char>(name[0] - 'A' + 'a');
    }
    return name;
}

// Our key of a keysym name. Keysym names are matched exactly: "V" is
// Shift's level of "v", not a key of its own.
std::optional<std::string> KeyOfKeysymName(std::string_view name) {
    for (const auto& [ours, keysym] : kKeysymNames) {
        if (keysym == name) {
            return std::string(ours);
        }
    }
    const ui::ShortcutKey* key = ui::FindShortcutKey(name);
    if (key == nullptr || (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z')) {
        return std::nullopt;
    }
    return std::string(key->name);
}

std::optional<ui::Modifier> ModifierNamed(std::string_view name) {
    for (const auto& [modifier, portalName] : kModifierNames) {
        if (portalName == name) {
            return modifier;
        }
    }
    return std::nullopt;
}

// The cast matters where char is signed: bytes of UTF-8 text from 0x80 up would be negative there
// and be blanked as if they were below 0x20.
std::string WithoutControlCharacters(std::string text) {
    for (char& c : text) {
        if (static_cast<unsigned char>(c) < 0x20) {
            c = ' ';
        }
    }
    return text;
}

}  // namespace

std::string PortalTrigger(const ui::Shortcut& shortcut) {
    std::string trigger;
    for (const auto& [modifier, name] : kModifierNames) {
        if ((shortcut.modifiers & modifier) != 0) {
            trigger.append(name).append("+");
        }
    }
    return trigger + KeysymName(shortcut.key);
}

// Takes modifiers off the front up to the last plus; what remains is the key. "CTRL+ALT+v" loses
// "CTRL+", then "ALT+", and leaves "v". An unknown or repeated modifier, or an unknown key,
// rejects the whole trigger.
std::optional<ui::Shortcut> ParsePortalTrigger(std::string_view trigger) {
    ui::Shortcut shortcut;
    while (true) {
        const std::size_t plus = trigger.find('+');
        if (plus == std::string_view::npos) {
            break;
        }
        const std::optional<ui::Modifier> modifier = ModifierNamed(trigger.substr(0, plus));
        if (!modifier || (shortcut.modifiers & *modifier) != 0) {
            return std::nullopt;
        }
        shortcut.modifiers |= *modifier;
        trigger.remove_prefix(plus + 1);
    }
    std::optional<std::string> key = KeyOfKeysymName(trigger);
    if (!key) {
        return std::nullopt;
    }
    shortcut.key = std::move(*key);
    return shortcut;
}

// The portal describes the keys for people ("Ctrl+Alt+V"); some portals
// answer in their own trigger form.
ui::ShortcutOutcome PortalOutcome(const std::string& combination,
                                  const std::optional<std::string>& boundKeys) {
    if (!boundKeys || boundKeys->empty()) {
        return {combination, ui::ShortcutGrab::Refused, {}};
    }
    std::optional<ui::Shortcut> bound = ui::ParseShortcut(*boundKeys);
    if (!bound) {
        bound = ParsePortalTrigger(*boundKeys);
    }
    // Both sides are compared as FormatShortcut writes them, so the combination has to come in
    // that form to count as Taken. Text that neither parser understands ends as TakenAs, shown in
    // the portal's own words.
    if (bound && ui::FormatShortcut(*bound) == combination) {
        return {combination, ui::ShortcutGrab::Taken, {}};
    }
    return {combination, ui::ShortcutGrab::TakenAs, WithoutControlCharacters(*boundKeys)};
}

namespace {

constexpr std::array<std::pair<ui::ShortcutAction, std::string_view>, 2> kActionNames = {{
    {ui::ShortcutAction::OpenEntryMenu, "open-entry-menu"},
    {ui::ShortcutAction::CopyHighlighted, "copy-highlighted"},
}};

}  // namespace

// Joins action and trigger with a dot, as in "copy-highlighted.CTRL+ALT+v". An action missing from
// the table yields the bare trigger.
std::string PortalShortcutId(ui::ShortcutAction action, const ui::Shortcut& shortcut) {
    for (const auto& [named, name] : kActionNames) {
        if (named == action) {
            return std::string(name) + "." + PortalTrigger(shortcut);
        }
    }
    return PortalTrigger(shortcut);
}

std::optional<ui::ShortcutAction> PortalShortcutAction(std::string_view id) {
    // Without a dot, find returns npos and the name is the whole id. The size test below then
    // fails, as it does for "copy-highlighted.": 17 characters are not more than 16 + 1, so an id
    // needs something after its dot.
    const std::string_view name = id.substr(0, id.find('.'));
    for (const auto& [action, actionName] : kActionNames) {
        if (actionName == name && id.size() > name.size() + 1) {
            return action;
        }
    }
    return std::nullopt;
}

// Follows the portal's rule for request objects, so the path is known before the call is made and
// its response can be awaited without a race. The unique name ":1.42" becomes the element "1_42",
// since D-Bus paths allow neither colons nor dots.
std::string PortalRequestPath(std::string_view uniqueName, std::string_view token) {
    std::string sender;
    for (char c : uniqueName.substr(uniqueName.starts_with(':') ? 1 : 0)) {
        sender.push_back(c == '.' ? '_' : c);
    }
    return "/org/freedesktop/portal/desktop/request/" + sender + "/" + std::string(token);
}

}  // namespace desktop::qt
