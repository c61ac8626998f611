// The desktop portal's shortcut texts: the keys asked for, and what its
// answers come to.
#include <gtest/gtest.h>

#include "desktop/qt/portal_trigger.h"

namespace {

using desktop::qt::ParsePortalTrigger;
using desktop::qt::PortalOutcome;
using desktop::qt::PortalTrigger;
using ui::ShortcutGrab;
using ui::ShortcutOutcome;

struct TriggerCase {
    const char* combination;
    const char* trigger;
};

// Modifiers in the portal's names and order, keys by their keysym names.
constexpr TriggerCase kTriggers[] = {
    {"Ctrl+Alt+V", "CTRL+ALT+v"},
    {"Ctrl+Shift+F9", "CTRL+SHIFT+F9"},
    {"Alt+Super+1", "ALT+LOGO+1"},
    {"Ctrl+Alt+Shift+Super+Space", "CTRL+ALT+SHIFT+LOGO+space"},
    {"Ctrl+PageUp", "CTRL+Page_Up"},
    {"Ctrl+Alt+Backspace", "CTRL+ALT+BackSpace"},
    {"Super+Esc", "LOGO+Escape"},
    {"Ctrl+BracketLeft", "CTRL+bracketleft"},
    {"F12", "F12"},
};

TEST(PortalTriggerTest, CombinationsTurnIntoTriggersAndBack) {
    for (const TriggerCase& c : kTriggers) {
        const std::optional<ui::Shortcut> shortcut = ui::ParseShortcut(c.combination);
        ASSERT_TRUE(shortcut) << c.combination;
        EXPECT_EQ(PortalTrigger(*shortcut), c.trigger);
        EXPECT_EQ(ParsePortalTrigger(c.trigger), shortcut) << c.trigger;
    }
}

TEST(PortalTriggerTest, TriggersNamingNoKeyOfOursAreNone) {
    for (const char* trigger :
         {"CTRL+ALT+V", "CTRL+", "CTRL+CTRL+v", "HYPER+v", "CTRL+XF86Copy", "", "NUM+v+CTRL"}) {
        EXPECT_EQ(ParsePortalTrigger(trigger), std::nullopt) << trigger;
    }
}

TEST(PortalTriggerTest, KeysDescribedAsAskedAreTaken) {
    for (const char* described : {"Ctrl+Alt+V", "ctrl+alt+v", "CTRL+ALT+v"}) {
        EXPECT_EQ(PortalOutcome("Ctrl+Alt+V", described),
                  (ShortcutOutcome{"Ctrl+Alt+V", ShortcutGrab::Taken}))
            << described;
    }
}

TEST(PortalTriggerTest, OtherKeysAreReportedAsTheDesktopNamesThem) {
    EXPECT_EQ(PortalOutcome("Ctrl+Alt+V", "Meta+Shift+V"),
              (ShortcutOutcome{"Ctrl+Alt+V", ShortcutGrab::TakenAs, "Meta+Shift+V"}));
    EXPECT_EQ(PortalOutcome("Ctrl+Alt+V", "Ctrl+Alt+B"),
              (ShortcutOutcome{"Ctrl+Alt+V", ShortcutGrab::TakenAs, "Ctrl+Alt+B"}));
    // The report keeps one line per shortcut.
    EXPECT_EQ(
        PortalOutcome("Ctrl+Alt+V", "Ctrl+B\nCopyShortcut=F1 taken"),
        (ShortcutOutcome{"Ctrl+Alt+V", ShortcutGrab::TakenAs, "Ctrl+B CopyShortcut=F1 taken"}));
}

TEST(PortalTriggerTest, AShortcutLeftOutOrBoundToNoKeysIsRefused) {
    EXPECT_EQ(PortalOutcome("Ctrl+Alt+V", std::nullopt),
              (ShortcutOutcome{"Ctrl+Alt+V", ShortcutGrab::Refused}));
    EXPECT_EQ(PortalOutcome("Ctrl+Alt+V", std::string()),
              (ShortcutOutcome{"Ctrl+Alt+V", ShortcutGrab::Refused}));
}

TEST(PortalTriggerTest, TheAnswerComesOnAnObjectNamedForTheConnectionAndToken) {
    EXPECT_EQ(desktop::qt::PortalRequestPath(":1.42", "clipmaven7_1"),
              "/org/freedesktop/portal/desktop/request/1_42/clipmaven7_1");
}

// A new combination is a shortcut of a new name, so that a desktop that
// keeps a name's keys (Plasma) binds the new keys; the name still tells the
// action.
TEST(PortalTriggerTest, EachCombinationOfAnActionHasANameOfItsOwn) {
    using ui::ShortcutAction;
    const ui::Shortcut ctrlAltV = *ui::ParseShortcut("Ctrl+Alt+V");
    const ui::Shortcut ctrlAltB = *ui::ParseShortcut("Ctrl+Alt+B");
    const std::string menuV =
        desktop::qt::PortalShortcutId(ShortcutAction::OpenEntryMenu, ctrlAltV);
    const std::string menuB =
        desktop::qt::PortalShortcutId(ShortcutAction::OpenEntryMenu, ctrlAltB);
    const std::string copyV =
        desktop::qt::PortalShortcutId(ShortcutAction::CopyHighlighted, ctrlAltV);
    EXPECT_EQ(menuV, "open-entry-menu.CTRL+ALT+v");
    EXPECT_NE(menuV, menuB);
    EXPECT_NE(menuV, copyV);
    EXPECT_EQ(desktop::qt::PortalShortcutAction(menuB), ShortcutAction::OpenEntryMenu);
    EXPECT_EQ(desktop::qt::PortalShortcutAction(copyV), ShortcutAction::CopyHighlighted);
    for (const char* foreign : {"open-entry-menu", "open-entry", "", "paste.CTRL+v"}) {
        EXPECT_EQ(desktop::qt::PortalShortcutAction(foreign), std::nullopt) << foreign;
    }
}

}  // namespace
