/*
 * Checks how a key combination gets from text to use. ParseShortcut turns text into a shortcut or
 * nothing, FormatShortcut writes it back in one canonical spelling, and RefusalOf decides by
 * platform rules whether a combination that parsed may be used. ReadStoredShortcut joins parsing
 * and rules for a stored value. The last tests check the key table that lookups by name, keysym
 * and virtual key share.
 */
#include "ui/shortcut.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ui/shortcut_keys.h"

namespace {

using ui::ShortcutRules;
using ui::StoredShortcut;

struct ParseCase {
    const char* text;
    std::optional<std::string> formatted;  // nothing: not a combination
};

class ParseShortcutTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseShortcutTest, ReadsAndWritesTheCanonicalText) {
    const std::optional<ui::Shortcut> parsed = ui::ParseShortcut(GetParam().text);
    // Has to stop the test on a mismatch, since the expected text is dereferenced below whenever
    // parsing succeeded.
    ASSERT_EQ(parsed.has_value(), GetParam().formatted.has_value());
    if (parsed) {
        EXPECT_EQ(ui::FormatShortcut(*parsed), *GetParam().formatted);
        // The canonical text must parse to an equal shortcut, so writing and reading again loses
        // nothing.
        EXPECT_EQ(ui::ParseShortcut(ui::FormatShortcut(*parsed)), parsed);
    }
}

// Modifiers may come in any order and case, and are written as Ctrl, Alt, Shift, Super. Exactly
// one key must follow them, so "Ctrl+Alt" and "Ctrl+" fail, and so do a repeated modifier and a
// stray blank. "V" alone parses: whether it may be used is left to the rules.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseShortcutTest,
    testing::Values(ParseCase{"Ctrl+Alt+V", "Ctrl+Alt+V"}, ParseCase{"alt+ctrl+v", "Ctrl+Alt+V"},
                    ParseCase{"Control+Shift+f5", "Ctrl+Shift+F5"},
                    ParseCase{"Super+Space", "Super+Space"},
                    ParseCase{"Shift+Super+Alt+Ctrl+pageup", "Ctrl+Alt+Shift+Super+PageUp"},
                    ParseCase{"F9", "F9"}, ParseCase{"V", "V"}, ParseCase{"", std::nullopt},
                    ParseCase{"Ctrl+", std::nullopt}, ParseCase{"Ctrl+Ctrl+V", std::nullopt},
                    ParseCase{"Ctrl+Alt", std::nullopt}, ParseCase{"Ctrl+Hyper+V", std::nullopt},
                    ParseCase{"Ctrl+Alt+VV", std::nullopt}, ParseCase{"Ctrl +Alt+V", std::nullopt},
                    ParseCase{"Ctrl+Alt+V ", std::nullopt},
                    ParseCase{"Ctrl+Alt+\xc3\xa9", std::nullopt}));

struct RefusalCase {
    const char* text;
    ShortcutRules rules;
    bool refused;
};

class RefusalTest : public testing::TestWithParam<RefusalCase> {};

TEST_P(RefusalTest, RefusesWhatWouldTakeTypingOrTheSystemsKeys) {
    const std::optional<ui::Shortcut> shortcut = ui::ParseShortcut(GetParam().text);
    // A refusal is only asked of a combination that parses, so a misspelt case stops here instead
    // of passing as refused.
    ASSERT_TRUE(shortcut);
    const std::optional<std::string> refusal = ui::RefusalOf(*shortcut, GetParam().rules);
    EXPECT_EQ(refusal.has_value(), GetParam().refused) << refusal.value_or("");
    if (refusal) {
        EXPECT_FALSE(refusal->empty());
    }
}

// Shift alone does not free a typing key, so "Shift+V" is refused like "V", while F9 needs no
// modifier. The platforms part ways on some keys: "Super+V" and "F12" pass under the Linux rules
// and are refused under the Windows ones. Under the Linux rules Ctrl+Alt+F2 is refused but
// Ctrl+Alt+F13 is not.
INSTANTIATE_TEST_SUITE_P(
    Combinations, RefusalTest,
    testing::Values(RefusalCase{"Ctrl+Alt+V", ShortcutRules::Linux, false},
                    RefusalCase{"Ctrl+Alt+V", ShortcutRules::Windows, false},
                    RefusalCase{"Super+V", ShortcutRules::Linux, false},
                    RefusalCase{"Super+V", ShortcutRules::Windows, true},
                    RefusalCase{"Ctrl+Super+V", ShortcutRules::Windows, true},
                    RefusalCase{"V", ShortcutRules::Linux, true},
                    RefusalCase{"Shift+V", ShortcutRules::Linux, true},
                    RefusalCase{"7", ShortcutRules::Windows, true},
                    RefusalCase{"Space", ShortcutRules::Linux, true},
                    RefusalCase{"Return", ShortcutRules::Linux, true},
                    RefusalCase{"Esc", ShortcutRules::Linux, true},
                    RefusalCase{"Ctrl+Alt+Esc", ShortcutRules::Linux, true},
                    RefusalCase{"F9", ShortcutRules::Linux, false},
                    RefusalCase{"Shift+F9", ShortcutRules::Windows, false},
                    RefusalCase{"F12", ShortcutRules::Linux, false},
                    RefusalCase{"F12", ShortcutRules::Windows, true},
                    RefusalCase{"Alt+Tab", ShortcutRules::Linux, true},
                    RefusalCase{"Alt+Shift+Tab", ShortcutRules::Windows, true},
                    RefusalCase{"Alt+F4", ShortcutRules::Windows, true},
                    RefusalCase{"Ctrl+F4", ShortcutRules::Windows, false},
                    RefusalCase{"Alt+Space", ShortcutRules::Linux, true},
                    RefusalCase{"Ctrl+Alt+Delete", ShortcutRules::Windows, true},
                    RefusalCase{"Ctrl+Alt+Backspace", ShortcutRules::Linux, true},
                    RefusalCase{"Ctrl+Alt+F2", ShortcutRules::Linux, true},
                    RefusalCase{"Ctrl+Alt+F13", ShortcutRules::Linux, false},
                    RefusalCase{"Ctrl+Print", ShortcutRules::Linux, true}));

struct StoredCase {
    const char* text;
    StoredShortcut::State state;
};

class StoredShortcutTest : public testing::TestWithParam<StoredCase> {};

// "V" parses but the rules refuse it, and it ends up Unreadable just like "nonsense"; only an
// empty value counts as None. A new case with state Set has to spell Ctrl+Alt+V, because the test
// compares with that text.
TEST_P(StoredShortcutTest, TakesWhatCannotBeUsedAsNone) {
    const StoredShortcut stored = ui::ReadStoredShortcut(GetParam().text, ShortcutRules::Linux);
    EXPECT_EQ(stored.state, GetParam().state);
    if (stored.state == StoredShortcut::State::Set) {
        EXPECT_EQ(ui::FormatShortcut(stored.shortcut), "Ctrl+Alt+V");
    }
}

INSTANTIATE_TEST_SUITE_P(Values, StoredShortcutTest,
                         testing::Values(StoredCase{"", StoredShortcut::State::None},
                                         StoredCase{"ctrl+alt+v", StoredShortcut::State::Set},
                                         StoredCase{"Ctrl+Alt+V", StoredShortcut::State::Set},
                                         StoredCase{"V", StoredShortcut::State::Unreadable},
                                         StoredCase{"Ctrl+Alt+", StoredShortcut::State::Unreadable},
                                         StoredCase{"nonsense",
                                                    StoredShortcut::State::Unreadable}));

// Compares addresses, not contents, so each lookup must return the very row of the table. This
// also keeps names, keysyms and virtual keys unique: if two rows shared one, the lookup could
// return only one of them and the other would fail.
TEST(ShortcutKeysTest, EveryKeyIsFoundByItsNameAndCodes) {
    for (const ui::ShortcutKey& key : ui::ShortcutKeys()) {
        EXPECT_EQ(ui::FindShortcutKey(key.name), &key) << key.name;
        EXPECT_EQ(ui::KeyForKeysym(key.keysym), &key) << key.name;
        EXPECT_EQ(ui::KeyForVirtualKey(key.virtualKey), &key) << key.name;
    }
}

// X11 has separate keysyms for v and V, and with Shift held the capital one arrives. It has to
// lead to the same key.
TEST(ShortcutKeysTest, ShiftedLetterKeysymsNameTheLetter) {
    ASSERT_NE(ui::KeyForKeysym(0x56), nullptr);  // XK_V
    EXPECT_EQ(ui::KeyForKeysym(0x56)->name, "V");
}

}  // namespace
