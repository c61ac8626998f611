/*
 * Waits in a nested event loop that a timer quits, holding the input gate closed until the
 * function returns.
 */
#include "desktop/qt/pause.h"

#include <QEventLoop>
#include <QTimer>

namespace desktop::qt {

void PauseDroppingInput(int milliseconds, DesktopContext& context) {
    if (milliseconds <= 0 || context.Loops().Ended()) {
        return;
    }
    const InputGate::Closing noInput(context.Input());
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    context.Loops().Run(loop);
}

}  // namespace desktop::qt
