#pragma once

// The sections, keys and stored values that the tray program and Clipmaven
// Setup share in the settings store. A missing key reads as the empty text
// unless its reader gives a default.
#include <string_view>

namespace settings {

// Sections.

// Holds kNumberKey: how many menu entries are stored.
inline constexpr std::string_view kCountSection = "Count";
// Holds kNumberKey: the zero-based position of the highlighted entry (the
// entry menu's bold default item), or the empty text for none.
inline constexpr std::string_view kHighlightSection = "Highlight";
// Holds kSoundKey and kMouseKey, and the tray program's keyboard shortcuts
// kMenuShortcutKey and kCopyShortcutKey.
inline constexpr std::string_view kOptionsSection = "Options";
// Holds kSetupKey.
inline constexpr std::string_view kPathSection = "Path";
// Menu entry n (counting from 1) is this followed by n in decimal
// ("Text12"); see TextSection. Each holds kNameKey and kPathKey.
inline constexpr std::string_view kTextSectionPrefix = "Text";

// Keys.

// Under kCountSection and kHighlightSection: a number in decimal.
inline constexpr std::string_view kNumberKey = "Number";
// Under kOptionsSection: whether a copy beeps (kAudioVerification or
// kNoAudioVerification).
inline constexpr std::string_view kSoundKey = "Sound";
// Under kOptionsSection: which mouse button opens the entry menu
// (kEntryMenuOnRight or kEntryMenuOnLeft, in decimal).
inline constexpr std::string_view kMouseKey = "Mouse";
// Under kOptionsSection: the keyboard shortcut that opens the entry menu, a
// text such as "Ctrl+Alt+V"; missing or empty for none.
inline constexpr std::string_view kMenuShortcutKey = "MenuShortcut";
// Under kOptionsSection: the keyboard shortcut that copies the highlighted
// entry, in the same form.
inline constexpr std::string_view kCopyShortcutKey = "CopyShortcut";
// Under kPathSection: the full path of Setup's own program file, written by
// Setup whenever its main window closes.
inline constexpr std::string_view kSetupKey = "Setup";
// Under an entry's section: the name that the entry menu shows.
inline constexpr std::string_view kNameKey = "Name";
// Under an entry's section: the path of the file whose text the entry copies.
inline constexpr std::string_view kPathKey = "Path";

// Stored values.

// kSoundKey: a copy beeps. Also the default of a missing kSoundKey, and the
// caption of Setup's toggle while it is on.
inline constexpr std::string_view kAudioVerification = "Audio Verification";
// kSoundKey: a copy stays silent (any text but kAudioVerification does).
inline constexpr std::string_view kNoAudioVerification = "No Audio Verification";
// kMouseKey: the right button opens the entry menu, the left one the command
// menu. Any value but kEntryMenuOnLeft reads as this one.
inline constexpr int kEntryMenuOnRight = 0;
// kMouseKey: the left button opens the entry menu, the right one the command
// menu.
inline constexpr int kEntryMenuOnLeft = 1;

}  // namespace settings
