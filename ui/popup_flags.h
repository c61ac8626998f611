#pragma once

namespace ui {

// How a popup menu opens, by the system's numbers; flags combine with |.
enum class PopupFlags : unsigned {
    None = 0,
    RightButton = 2,  // either mouse button chooses an item
    CenterAlign = 4,  // centred on the pointer instead of beginning there
    // Not one of the system's: the menu was opened from the keyboard, so its
    // default item (else its first) is active at once for Return and the
    // arrow keys. The desktops keep it out of the flags they pass on.
    ByKeyboard = 0x10000,
};

constexpr PopupFlags operator|(PopupFlags a, PopupFlags b) {
    return static_cast<PopupFlags>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

// True when `flags` hold `flag`.
constexpr bool HasFlag(PopupFlags flags, PopupFlags flag) {
    return (static_cast<unsigned>(flags) & static_cast<unsigned>(flag)) != 0;
}

}  // namespace ui
