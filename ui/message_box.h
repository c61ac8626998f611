#pragma once

namespace ui {

// The parts of a message box style, by the system's numbers: the buttons in
// the lowest four bits, the icon in the next four, and the system-modal bit.
enum class MessageButtons : int { Ok = 0, OkCancel = 1, YesNoCancel = 3, YesNo = 4 };
enum class MessageIcon : int {
    None = 0,
    Critical = 16,
    Question = 32,
    Exclamation = 48,
    Information = 64,
};
inline constexpr int kSystemModalBit = 4096;

// The styles the programs' message boxes have; each number is the sum of its
// parts, as the system takes it.
enum class MessageStyle : int {
    Exclamation = 48,            // OK, with the exclamation icon
    Information = 64,            // OK, with the information icon
    QuestionYesNo = 36,          // Yes and No, with the question icon
    CriticalSystemModal = 4112,  // OK, with the stop icon, above every window
};

constexpr MessageButtons ButtonsOf(MessageStyle style) {
    return static_cast<MessageButtons>(static_cast<int>(style) & 0x0F);
}
constexpr MessageIcon IconOf(MessageStyle style) {
    return static_cast<MessageIcon>(static_cast<int>(style) & 0xF0);
}
constexpr bool IsSystemModal(MessageStyle style) {
    return (static_cast<int>(style) & kSystemModalBit) != 0;
}

static_assert(ButtonsOf(MessageStyle::QuestionYesNo) == MessageButtons::YesNo &&
                  IconOf(MessageStyle::QuestionYesNo) == MessageIcon::Question &&
                  IconOf(MessageStyle::CriticalSystemModal) == MessageIcon::Critical &&
                  IsSystemModal(MessageStyle::CriticalSystemModal) &&
                  !IsSystemModal(MessageStyle::Exclamation),
              "each style is the sum of its parts");

// The button the user pressed, by the system's numbers.
enum class MessageAnswer : int { Ok = 1, Cancel = 2, Yes = 6, No = 7 };

}  // namespace ui
