#include "desktop/qt/status_notifier_item.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QRegularExpression>
#include <algorithm>

#include "ui/notify_icon_data.h"

namespace desktop::qt {

namespace {

const QString kItemPath = QStringLiteral("/StatusNotifierItem");
const QString kMenuPath = QStringLiteral("/MenuBar");

QString ServiceNameFor(const QString& id) {
    // Process 4321 with id 7 gets org.kde.StatusNotifierItem-4321-7, so neither two programs nor
    // two ids within one program collide.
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

// The connection is private to this item and named after its service, so several items can use the
// same object paths. The menu takes its handlers from the member, since the parameter has been
// moved from by then.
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
    // fails the item's set-up and shows no icon. A watcher that refuses the
    // path (one that knows only service names) gets the name, unless it
    // lists the item already: a watcher refuses a second registration too
    // (waybar), and this runs again when the watcher's name shows up, which
    // may be after the first.
    OnAnswer(bus_.asyncCall(RegisterCall(kItemPath)), [this](const QDBusPendingCall& answer) {
        if (!answer.isError()) {
            return;
        }
        OnAnswer(bus_.asyncCall(RegisteredItemsCall()), [this](const QDBusPendingCall& items) {
            if (!Listed(items)) {
                bus_.send(RegisterCall(service_));
            }
        });
    });
    return true;
}

void StatusNotifierItem::OnAnswer(const QDBusPendingCall& call,
                                  std::function<void(const QDBusPendingCall&)> answered) {
    auto* watch = new QDBusPendingCallWatcher(call, this);
    connect(watch, &QDBusPendingCallWatcher::finished, this,
            [answered = std::move(answered)](QDBusPendingCallWatcher* done) {
                answered(*done);
                done->deleteLater();
            });
}

QDBusMessage StatusNotifierItem::RegisteredItemsCall() {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QString::fromLatin1(kWatcherService), QStringLiteral("/StatusNotifierWatcher"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    call << QString::fromLatin1(kWatcherService) << QStringLiteral("RegisteredStatusNotifierItems");
    return call;
}

// Watchers name an item by its bus name, alone or followed by its object
// path ("name/path", GNOME's extension "name@/path").
bool StatusNotifierItem::Listed(const QDBusPendingCall& items) const {
    const QDBusPendingReply<QDBusVariant> reply(items);
    if (reply.isError()) {
        return false;
    }
    const QVariant value = reply.value().variant();
    QStringList ids = value.toStringList();
    if (value.metaType() == QMetaType::fromType<QDBusArgument>()) {
        value.value<QDBusArgument>() >> ids;
    }
    const QString unique = bus_.baseService();
    return std::any_of(ids.cbegin(), ids.cend(), [&](const QString& id) {
        const QString name = id.section(QRegularExpression(QStringLiteral("[/@]")), 0, 0);
        return name == unique || name == service_;
    });
}

QDBusMessage StatusNotifierItem::RegisterCall(const QString& serviceOrPath) const {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QString::fromLatin1(kWatcherService), QStringLiteral("/StatusNotifierWatcher"),
        QString::fromLatin1(kWatcherService), QStringLiteral("RegisterStatusNotifierItem"));
    call << serviceOrPath;
    return call;
}

void StatusNotifierItem::SetIcon(const QIcon& icon) {
    // Stored before the signal, so a host that reads the icon on hearing it gets the new one.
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
    // Re-emits the item's signals through the adaptor, which is how NewIcon, NewTitle and
    // NewToolTip reach the bus.
    setAutoRelaySignals(true);
}

}  // namespace desktop::qt
