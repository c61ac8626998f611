/*
 * Filters the application's events: while at least one Closing scope is alive, those classed as
 * user input stop here and the others go on to their receivers. The filter sits on the application
 * object, so that object has to exist before a gate is constructed.
 */
#include "desktop/qt/input_gate.h"

#include <QCoreApplication>
#include <QEvent>

namespace desktop::qt {

InputGate::InputGate() {
    QCoreApplication::instance()->installEventFilter(this);
}

InputGate::~InputGate() {
    // The application may have been destroyed first, and then there is nothing to detach from.
    if (QCoreApplication* application = QCoreApplication::instance()) {
        application->removeEventFilter(this);
    }
}

bool InputGate::eventFilter(QObject* watched, QEvent* event) {
    // Returning true ends the event's delivery, so the receiver never learns of it.
    return Closed() && IsUserInput(*event) ? true : QObject::eventFilter(watched, event);
}

bool IsUserInput(const QEvent& event) {
    switch (event.type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        // Presses on a window's frame or title bar arrive as types of their own, apart from those
        // inside the window.
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        // Qt sends this ahead of a key press to let the focused widget claim the key from a
        // shortcut.
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::TabletMove:
        case QEvent::InputMethod:
            return true;
        case QEvent::Close:
            // A close that the program asks for itself is not the user's.
            return event.spontaneous();
        default:
            return false;
    }
}

}  // namespace desktop::qt
