#pragma once

#include <QMessageBox>
#include <string_view>

#include "desktop/qt/nested_loops.h"
#include "ui/message_box.h"

class QWidget;

namespace desktop::qt {

// The parts of a message box style as Qt shows them.
QMessageBox::Icon IconOfStyle(ui::MessageStyle style);
QMessageBox::StandardButtons ButtonsOfStyle(ui::MessageStyle style);
// The answer for a pressed button.
ui::MessageAnswer AnswerOf(QMessageBox::StandardButton button);

// Shows a modal message box with the text and title exactly as given, the
// style's icon and buttons, the first button as the default (Enter), and
// returns the answer. A system-modal style stays above every window. When
// the program ends meanwhile the answer is the box's last button (No, or OK).
ui::MessageAnswer RunMessageBox(std::string_view text, ui::MessageStyle style,
                                std::string_view title, QWidget* parent, NestedLoops& loops);

}  // namespace desktop::qt
