/*
 * Defers emptying the clipboard to a zero timer on the event loop. While emptyDue_ is set, further
 * requests share the timer already started, and EmptyIfStillDue does nothing once the flag has
 * been cleared.
 */
#include "desktop/qt/clipboard_change.h"

#include <QGuiApplication>
#include <QTimer>

#include "desktop/qt/clipboard.h"

namespace desktop::qt {

bool ClipboardChange::Empty() {
    if (QGuiApplication::clipboard() == nullptr) {
        return false;
    }
    if (!emptyDue_) {
        emptyDue_ = true;
        QTimer::singleShot(0, &lifetime_, [this] { EmptyIfStillDue(); });
    }
    return true;
}

bool ClipboardChange::SetText(std::string_view text) {
    const bool wasDue = emptyDue_;
    emptyDue_ = false;
    if (SetClipboardText(text)) {
        return true;
    }
    if (wasDue) {
        EmptyClipboard();
    }
    return false;
}

void ClipboardChange::EmptyIfStillDue() {
    if (emptyDue_) {
        emptyDue_ = false;
        EmptyClipboard();
    }
}

}  // namespace desktop::qt
