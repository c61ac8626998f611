#pragma once

#include <QDialog>
#include <QMenu>
#include <QMessageBox>
#include <QWidget>
#include <functional>
#include <string>

#include "desktop/qt/qt_desktop.h"
#include "tests/support/ui_printers.h"
#include "ui/window.h"

namespace qt_tests {

// The program name of the test desktop, for its single-instance lock.
inline constexpr const char* kTestProgramName = "clipmaven-qt-tests";

// The one desktop of the test program (one application object per process).
desktop::qt::QtDesktop& TestDesktop();

// Runs the event loop until the condition holds, at most a few seconds.
bool WaitUntil(const std::function<bool()>& condition);

// Shows a window modally through the desktop and runs `whileShown` with its
// view once it is on the screen; then unloads the window if it is still
// loaded, which ends the display.
void WhileShown(ui::Window& window, const std::function<void(QDialog& view)>& whileShown);

// Runs `action` once with the open popup menu (polling for it), then stops.
void WhenPopupOpens(const std::function<void(QMenu& menu)>& action);
// Runs `action` once with the open modal message box (polling for it).
void WhenMessageBoxOpens(const std::function<void(QMessageBox& box)>& action);

// The visible top-level widget with an object name, or none.
QWidget* VisibleTopLevel(const QString& objectName);

// A control's widget in a window view, by the control's name.
template <typename Widget>
Widget* ControlWidget(QDialog& view, const std::string& name) {
    return view.findChild<Widget*>(QString::fromStdString(name));
}

}  // namespace qt_tests
