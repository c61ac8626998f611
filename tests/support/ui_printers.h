#pragma once

#include <ostream>

#include "ui/message_box.h"
#include "ui/popup_flags.h"

// GoogleTest shows these in failure messages by their numbers, as the system
// knows them, instead of as raw bytes. Every test that compares them
// includes this header (fake_desktop.h does).
namespace ui {

inline void PrintTo(MessageStyle style, std::ostream* out) {
    *out << "MessageStyle " << static_cast<int>(style);
}

inline void PrintTo(MessageAnswer answer, std::ostream* out) {
    *out << "MessageAnswer " << static_cast<int>(answer);
}

inline void PrintTo(PopupFlags flags, std::ostream* out) {
    *out << "PopupFlags " << static_cast<unsigned>(flags);
}

}  // namespace ui
