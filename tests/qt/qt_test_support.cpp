/*
 * Gives the widget tests one shared desktop and the means to act while a blocking call is running.
 * Timers do the work: they are set before the call and fire in the event loop that it runs.
 */
#include "qt_test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <memory>

namespace qt_tests {

namespace {

constexpr int kPatienceMilliseconds = 5000;

// Kept in a function so that the desktop is built on first use and can be destroyed before main
// returns.
std::unique_ptr<desktop::qt::QtDesktop>& DesktopSlot() {
    static std::unique_ptr<desktop::qt::QtDesktop> desktop;
    return desktop;
}

}  // namespace

desktop::qt::QtDesktop& TestDesktop() {
    std::unique_ptr<desktop::qt::QtDesktop>& desktop = DesktopSlot();
    if (!desktop) {
        // QApplication refers to argc and argv for as long as it lives, so they are static.
        static int argc = 1;
        static char name[] = "clipmaven_qt_tests";
        static char* argv[] = {name, nullptr};
        desktop = std::make_unique<desktop::qt::QtDesktop>(argc, argv, kTestProgramName);
    }
    return *desktop;
}

void ReleaseTestDesktop() {
    DesktopSlot().reset();
}

bool WaitUntil(const std::function<bool()>& condition) {
    QElapsedTimer clock;
    clock.start();
    // The condition is tested before the clock, so one that already holds succeeds without running
    // any events.
    while (!condition()) {
        if (clock.elapsed() > kPatienceMilliseconds) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

QWidget* VisibleTopLevel(const QString& objectName) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == objectName && widget->isVisible()) {
            return widget;
        }
    }
    return nullptr;
}

namespace {

// Polls every few milliseconds until `found` gives a widget, then runs the action on it.
template <typename Widget>
void WhenFound(const std::function<Widget*()>& found, const std::function<void(Widget&)>& action) {
    auto* poll = new QTimer(QCoreApplication::instance());
    poll->setInterval(5);
    // The captures are copies, because WhenFound has returned long before the timer fires.
    QObject::connect(poll, &QTimer::timeout, [poll, found, action] {
        if (Widget* widget = found(); widget != nullptr && widget->isVisible()) {
            // Stopped before the action, which may run events itself and would otherwise be
            // started again. Deletion is deferred because the timer is still emitting its signal.
            poll->stop();
            poll->deleteLater();
            action(*widget);
        }
    });
    poll->start();
}

}  // namespace

void WhenPopupOpens(const std::function<void(QMenu& menu)>& action) {
    WhenFound<QMenu>([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); },
                     action);
}

void WhenMessageBoxOpens(const std::function<void(QMessageBox& box)>& action) {
    WhenFound<QMessageBox>(
        [] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); }, action);
}

void WhileShown(ui::Window& window, const std::function<void(QDialog& view)>& whileShown) {
    // Capturing by reference works because ShowModal below blocks while this runs.
    QTimer::singleShot(0, [&] {
        auto* view = dynamic_cast<QDialog*>(VisibleTopLevel(QString::fromStdString(window.Name())));
        if (view != nullptr) {
            whileShown(*view);
        } else {
            ADD_FAILURE() << "no view of " << window.Name() << " on the screen";
        }
        // Reached without a view too, as ShowModal would otherwise keep waiting.
        window.Unload();
    });
    TestDesktop().ShowModal(window);
}

}  // namespace qt_tests
