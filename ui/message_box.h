#pragma once

namespace ui {

// Message box styles by number, as the programs give them.
inline constexpr int kMbOk = 0;
inline constexpr int kMbYesNo = 4;
inline constexpr int kMbIconCritical = 16;
inline constexpr int kMbIconQuestion = 32;
inline constexpr int kMbIconExclamation = 48;
inline constexpr int kMbIconInformation = 64;
inline constexpr int kMbSystemModal = 4096;

inline constexpr int kStyleExclamation = kMbIconExclamation;                        // 48
inline constexpr int kStyleInformation = kMbIconInformation;                        // 64
inline constexpr int kStyleQuestionYesNo = kMbIconQuestion | kMbYesNo;              // 36
inline constexpr int kStyleCriticalSystemModal = kMbIconCritical | kMbSystemModal;  // 4112

// Answers.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;
inline constexpr int kIdYes = 6;
inline constexpr int kIdNo = 7;

// The parts of a style number.
inline int ButtonsOf(int style) {
    return style & 0x0F;
}
inline int IconOf(int style) {
    return style & 0xF0;
}

// Popup-menu flags.
inline constexpr int kTpmRightButton = 2;
inline constexpr int kTpmCenterAlign = 4;

}  // namespace ui
