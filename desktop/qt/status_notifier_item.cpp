#include "desktop/qt/status_notifier_item.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>

#include "ui/notify_icon_data.h"

namespace desktop::qt {

namespace {

const QString kItemPath = QStringLiteral("/StatusNotifierItem");
const QString kMenuPath = QStringLiteral("/MenuBar");

QString ServiceNameFor(const QString& id) {
    return QStringLiteral("org.kde.StatusNotifierItem-%1-%2")
        .arg(QCoreApplication::applicationPid())
        .arg(id);
}

}  // namespace

const char* const StatusNotifierItem::kWatcherService = "org.kde.StatusNotifierWatcher";

bool StatusNotifierItem::WatcherPresent() {
    const QDBusConnection bus = QDBusConnection::sessionBus();
    return bus.isConnected() && bus.interface() != nullptr &&
           bus.interface()->isServiceRegistered(QString::fromLatin1(kWatcherService)).value();
}

StatusNotifierItem::StatusNotifierItem(const QString& id, Handlers handlers)
    : id_(QCoreApplication::applicationName()),
      service_(ServiceNameFor(id)),
      bus_(QDBusConnection::connectToBus(QDBusConnection::SessionBus, service_)),
      handlers_(std::move(handlers)),
      menu_(handlers_.menu, handlers_.choose) {
    RegisterStatusNotifierTypes();
    // The adaptors are the objects' children: Qt deletes them with them.
    new StatusNotifierItemAdaptor(*this);
    new DBusMenuAdaptor(menu_);
}

StatusNotifierItem::~StatusNotifierItem() {
    if (onBus_) {
        bus_.unregisterObject(kMenuPath);
        bus_.unregisterObject(kItemPath);
        bus_.unregisterService(service_);
    }
    QDBusConnection::disconnectFromBus(service_);
}

bool StatusNotifierItem::Register() {
    if (!bus_.isConnected()) {
        return false;
    }
    if (!onBus_) {
        onBus_ = bus_.registerService(service_) &&
                 bus_.registerObject(kItemPath, this, QDBusConnection::ExportAdaptors) &&
                 bus_.registerObject(kMenuPath, &menu_, QDBusConnection::ExportAdaptors);
        if (!onBus_) {
            return false;
        }
    }
    // By the item's object path first: the watcher takes the caller's
    // connection for the item's. GNOME Shell's AppIndicator extension, given
    // the service name instead, also watches that name, and forgets the
    // item's properties when the watch reports in after they came; it then
    // fails the item's set-up and shows no icon. A watcher that knows only
    // service names refuses a path, and gets the name.
    auto* answer = new QDBusPendingCallWatcher(bus_.asyncCall(RegisterCall(kItemPath)), this);
    connect(answer, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* done) {
                if (done->isError()) {
                    bus_.send(RegisterCall(service_));
                }
                done->deleteLater();
            });
    return true;
}

QDBusMessage StatusNotifierItem::RegisterCall(const QString& serviceOrPath) const {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QString::fromLatin1(kWatcherService), QStringLiteral("/StatusNotifierWatcher"),
        QString::fromLatin1(kWatcherService), QStringLiteral("RegisterStatusNotifierItem"));
    call << serviceOrPath;
    return call;
}

void StatusNotifierItem::SetIcon(const QIcon& icon) {
    pixmaps_ = PixmapsOf(icon);
    emit NewIcon();
}

void StatusNotifierItem::SetToolTip(const QString& tip) {
    if (tip == tip_) {
        return;
    }
    tip_ = tip;
    emit NewTitle();
    emit NewToolTip();
}

void StatusNotifierItem::Activate(int x, int y) {
    handlers_.press(ui::kLeftButtonDown, {x, y});
}

void StatusNotifierItem::SecondaryActivate(int x, int y) {
    handlers_.press(ui::kMiddleButtonDown, {x, y});
}

void StatusNotifierItem::ContextMenu(int x, int y) {
    handlers_.press(ui::kRightButtonDown, {x, y});
}

}  // namespace desktop::qt

namespace desktop::qt {

StatusNotifierItemAdaptor::StatusNotifierItemAdaptor(StatusNotifierItem& item)
    : QDBusAbstractAdaptor(&item), item_(item) {
    setAutoRelaySignals(true);
}

}  // namespace desktop::qt
