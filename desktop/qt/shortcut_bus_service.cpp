/*
 * Puts two actions on the session bus and passes each call to one callback. The constructor claims
 * the object path and bus name, and the destructor gives them up if both were gained. In between,
 * each slot hands its action to Run, which checks the caller's user id and queues the callback.
 */
#include "desktop/qt/shortcut_bus_service.h"

#include <unistd.h>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QTimer>

namespace desktop::qt {

namespace {

QString Text(std::string_view text) {
    // The size is passed because a string_view need not end in a null.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

ShortcutBusService::ShortcutBusService(std::function<void(ui::ShortcutAction)> pressed)
    : pressed_(std::move(pressed)) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The object goes up before the name, so whoever sees the name finds the object there.
    registered_ = bus.isConnected() &&
                  bus.registerObject(Text(ui::kShortcutObjectPath), this,
                                     QDBusConnection::ExportScriptableSlots) &&
                  bus.registerService(Text(ui::kShortcutBusName));
}

ShortcutBusService::~ShortcutBusService() {
    if (registered_) {
        QDBusConnection bus = QDBusConnection::sessionBus();
        bus.unregisterService(Text(ui::kShortcutBusName));
        bus.unregisterObject(Text(ui::kShortcutObjectPath));
    }
}

void ShortcutBusService::OpenEntryMenu() {
    Run(ui::ShortcutAction::OpenEntryMenu);
}

void ShortcutBusService::CopyHighlighted() {
    Run(ui::ShortcutAction::CopyHighlighted);
}

// The call is answered at once; the action runs from the event loop after,
// since the entry menu runs a loop of its own.
void ShortcutBusService::Run(ui::ShortcutAction action) {
    // connection() and message() hold only during a D-Bus call, so the caller is checked here, not
    // in the timer.
    QDBusConnectionInterface* bus = connection().interface();
    if (bus == nullptr || bus->serviceUid(message().service()).value() != ::getuid()) {
        sendErrorReply(QDBusError::AccessDenied, QStringLiteral("Only this user may ask."));
        return;
    }
    // With this as context, the queued action is dropped if the service is destroyed first.
    QTimer::singleShot(0, this, [this, action] {
        if (pressed_) {
            pressed_(action);
        }
    });
}

}  // namespace desktop::qt
