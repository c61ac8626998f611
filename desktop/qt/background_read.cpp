/*
 * Runs a blocking read on a second thread while a nested event loop keeps the calling thread
 * serving events, then hands back the result.
 */
#include "desktop/qt/background_read.h"

#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMetaObject>
#include <future>
#include <utility>

#include "ui/read_within_memory.h"

namespace desktop::qt {

namespace {

// Tied to a scope, so the pointer is restored on every way out, exceptions included.
class BusyPointer {
public:
    BusyPointer() { QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor)); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
    ~BusyPointer() { QGuiApplication::restoreOverrideCursor(); }
};

}  // namespace

ui::FileRead ReadWhileServingEvents(std::function<ui::FileRead()> read, NestedLoops& loops) {
    const BusyPointer busy;
    QEventLoop loop;
    // The loop outlives the thread: this function waits for it below.
    std::future<ui::FileRead> result = std::async(std::launch::async, [&] {
        ui::FileRead done = ui::ReadWithinMemory(read);
        // Queued, so that a read finishing before the loop runs still ends it; a direct quit would
        // then have no effect.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        return done;
    });
    loops.Run(loop);
    return result.get();
}

}  // namespace desktop::qt
