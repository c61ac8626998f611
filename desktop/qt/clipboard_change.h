#pragma once

#include <QObject>
#include <string_view>

namespace desktop::qt {

// Emptying the clipboard and putting text on it as one change, as Windows
// makes them between opening and closing its clipboard. An empty clipboard
// that other programs can see for a moment is what clipboard managers
// (Plasma's Klipper) answer by putting their last entry back, which can land
// after the new text and replace it. So emptying waits until the program is
// back at its events, and text put on the clipboard before then replaces the
// old content in one step instead.
class ClipboardChange {
public:
    ClipboardChange() = default;
    ClipboardChange(const ClipboardChange&) = delete;
    ClipboardChange& operator=(const ClipboardChange&) = delete;

    bool Empty();
    bool SetText(std::string_view text);

private:
    void EmptyIfStillDue();

    bool emptyDue_ = false;
    // Pending emptyings end with this object.
    QObject lifetime_;
};

}  // namespace desktop::qt
