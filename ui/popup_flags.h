#pragma once

namespace ui {

// How a popup menu opens, by the system's numbers; flags combine with |.
enum class PopupFlags : unsigned {
    None = 0,
    RightButton = 2,  // either mouse button chooses an item
    CenterAlign = 4,  // centred on the pointer instead of beginning there
};

constexpr PopupFlags operator|(PopupFlags a, PopupFlags b) {
    return static_cast<PopupFlags>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

// True when `flags` hold `flag`.
constexpr bool HasFlag(PopupFlags flags, PopupFlags flag) {
    return (static_cast<unsigned>(flags) & static_cast<unsigned>(flag)) != 0;
}

}  // namespace ui
