#pragma once

// The texts of the desktop portal's global shortcuts: the keys a program
// would like ("CTRL+ALT+v": the modifiers CTRL, ALT, SHIFT and LOGO and the
// key's keysym name, joined by '+'), and what the portal answers.
#include <optional>
#include <string>
#include <string_view>

#include "ui/global_shortcuts.h"
#include "ui/shortcut.h"

namespace desktop::qt {

std::string PortalTrigger(const ui::Shortcut& shortcut);
// A trigger in the portal's form, or nothing when it names no key of ours.
std::optional<ui::Shortcut> ParsePortalTrigger(std::string_view trigger);

// What binding `combination` came to, from the portal's description of the
// keys it bound (its trigger_description), or nothing when the portal left
// the shortcut out of its answer.
ui::ShortcutOutcome PortalOutcome(const std::string& combination,
                                  const std::optional<std::string>& boundKeys);

// The name a shortcut has at the portal: the action's, with the combination
// asked for ("open-entry-menu.CTRL+ALT+v"). Plasma keeps the keys that a
// program's shortcut was once bound to, whatever keys are asked for it
// later: a new combination is a shortcut of a new name, which the desktop
// binds to the keys asked for.
std::string PortalShortcutId(ui::ShortcutAction action, const ui::Shortcut& shortcut);
// The action a shortcut of that name sets off, if any.
std::optional<ui::ShortcutAction> PortalShortcutAction(std::string_view id);

// The object of the portal's answer to a request made with `token` by the
// bus connection named `uniqueName` (":1.42").
std::string PortalRequestPath(std::string_view uniqueName, std::string_view token);

}  // namespace desktop::qt
