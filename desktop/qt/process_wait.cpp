/*
 * Runs a nested event loop until the process handle's descriptor becomes readable, the timer fires
 * or the program ends, then takes the result from the handle itself, not from what stopped the
 * loop.
 */
#include "desktop/qt/process_wait.h"

#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>

#include "desktop/posix/process.h"

namespace desktop::qt {

int WaitForProgramEnd(ui::ProcessId process, int timeoutMilliseconds, DesktopContext& context) {
    std::optional<posix::ProcessHandle> handle = posix::ProcessHandle::Open(process);
    if (!handle) {
        return ui::kWaitFailed;
    }
    if (!handle->Ended() && timeoutMilliseconds != 0) {
        const InputGate::Closing noInput(context.Input());
        QEventLoop loop;
        QSocketNotifier ended(static_cast<qintptr>(handle->Fd()), QSocketNotifier::Read);
        QObject::connect(&ended, &QSocketNotifier::activated, &loop, &QEventLoop::quit);
        QTimer timeout;
        timeout.setSingleShot(true);
        QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
        // A negative time-out leaves the timer unstarted; zero skips the whole block and just
        // polls.
        if (timeoutMilliseconds > 0) {
            timeout.start(timeoutMilliseconds);
        }
        context.Loops().Run(loop);
    }
    if (handle->Ended()) {
        handle->Reap();
        return ui::kWaitObject0;
    }
    // Reached with the process still running, so a loop stopped by the program's end must not pass
    // for a time-out.
    return context.Loops().Ended() ? ui::kWaitFailed : ui::kWaitTimeout;
}

}  // namespace desktop::qt
