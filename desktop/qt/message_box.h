#pragma once

#include <QMessageBox>
#include <string_view>

#include "desktop/qt/nested_loops.h"

class QWidget;

namespace desktop::qt {

// The parts of a message box style number as Qt shows them.
QMessageBox::Icon IconOfStyle(int style);
QMessageBox::StandardButtons ButtonsOfStyle(int style);
// The answer (ui::kIdOk, ui::kIdYes, ...) for a pressed button.
int AnswerOf(QMessageBox::StandardButton button);

// Shows a modal message box with the text and title exactly as given, the
// style's icon and buttons, the first button as the default (Enter), and
// returns the answer. A system-modal style stays above every window. When
// the program ends meanwhile the answer is the box's last button (No, or OK).
int RunMessageBox(std::string_view text, int style, std::string_view title, QWidget* parent,
                  NestedLoops& loops);

}  // namespace desktop::qt
