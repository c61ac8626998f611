#pragma once

#include <QPointer>
#include <QTextBrowser>
#include <string>

class QWidget;

namespace desktop::qt {

// The program's help window: a non-modal browser of the help page that
// opens local links inside itself and hands web links to the user's browser.
// It belongs to the window it was opened from (so a modal window does not
// lock it out) and closes with it.
class HelpViewer {
public:
    HelpViewer() = default;
    HelpViewer(const HelpViewer&) = delete;
    HelpViewer& operator=(const HelpViewer&) = delete;
    ~HelpViewer();

    // Shows the page at a path; false when no file is there.
    bool Show(const std::string& path, QWidget* owner);
    QTextBrowser* Window() const { return browser_; }

private:
    QPointer<QTextBrowser> browser_;
};

inline constexpr const char* kHelpCaption = "Clipmaven Help";

}  // namespace desktop::qt
