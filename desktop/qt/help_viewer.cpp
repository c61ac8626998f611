/*
 * Shows the help page in a single browser window that later calls reuse. The QPointer becomes null
 * when the window is closed or destroyed along with its owner, and Show then builds a new one.
 */
#include "desktop/qt/help_viewer.h"

#include <QUrl>

#include "desktop/posix/posix_files.h"

namespace desktop::qt {

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 520;

}  // namespace

HelpViewer::~HelpViewer() {
    delete browser_;
}

bool HelpViewer::Show(const std::string& path, QWidget* owner) {
    if (!posix::Files().FileExists(path)) {
        return false;
    }
    // Another owner needs a new window. Deleting the old one clears the QPointer, so the next
    // branch creates it.
    if (browser_ && browser_->parentWidget() != owner) {
        delete browser_;
    }
    if (!browser_) {
        browser_ = new QTextBrowser(owner);
        // Without this flag a widget that has a parent is drawn inside it.
        browser_->setWindowFlag(Qt::Window);
        browser_->setAttribute(Qt::WA_DeleteOnClose);
        browser_->setObjectName(QStringLiteral("helpViewer"));
        browser_->setWindowTitle(QString::fromUtf8(kHelpCaption));
        browser_->setOpenLinks(true);
        browser_->setOpenExternalLinks(true);
        browser_->resize(kWidth, kHeight);
    }
    browser_->setSource(QUrl::fromLocalFile(QString::fromStdString(path)));
    browser_->show();
    browser_->raise();
    browser_->activateWindow();
    return true;
}

}  // namespace desktop::qt
