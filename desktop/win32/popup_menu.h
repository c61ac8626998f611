#pragma once

#include <optional>

#include "desktop/win32/win32_api.h"
#include "ui/menu.h"
#include "ui/popup_flags.h"

namespace desktop::win32 {

// Shows a model menu as a popup at the pointer, owned by `owner`, with the
// popup flags (whose numbers are the platform's own TPM_ values) and an optional bold default item.
// Returns the index of the chosen item once the menu has closed; none when it was dismissed.
std::optional<int> RunPopupMenu(HWND owner, ui::Menu& menu, ui::PopupFlags flags,
                                std::optional<int> defaultItem);

}  // namespace desktop::win32
