#include "desktop/qt/global_shortcuts_portal.h"

#include <unistd.h>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QTimer>

#include "desktop/qt/portal_trigger.h"

namespace {

// One shortcut as the portal takes and gives it: a(sa{sv}).
struct PortalShortcut {
    QString id;
    QVariantMap properties;
};
using PortalShortcuts = QList<PortalShortcut>;

QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcut& shortcut) {
    argument.beginStructure();
    argument << shortcut.id << shortcut.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcut& shortcut) {
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.properties;
    argument.endStructure();
    return argument;
}

}  // namespace

Q_DECLARE_METATYPE(PortalShortcut)
Q_DECLARE_METATYPE(PortalShortcuts)

namespace desktop::qt {

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kObject = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString kRequestInterface = QStringLiteral("org.freedesktop.portal.Request");
constexpr int kPresenceTimeoutMs = 5000;

QString DescriptionOf(ui::ShortcutAction action) {
    return action == ui::ShortcutAction::OpenEntryMenu
               ? QStringLiteral("Open the Clipmaven entry menu")
               : QStringLiteral("Copy the highlighted Clipmaven entry");
}

// The portal names a session by an object path; some versions send it as
// a string.
QString PathText(const QVariant& value) {
    return value.canConvert<QDBusObjectPath>() &&
                   value.metaType() == QMetaType::fromType<QDBusObjectPath>()
               ? value.value<QDBusObjectPath>().path()
               : value.toString();
}

// The keys the portal bound, by shortcut id.
std::map<QString, std::string> BoundKeys(const QVariantMap& results) {
    std::map<QString, std::string> bound;
    const QVariant value = results.value(QStringLiteral("shortcuts"));
    if (!value.canConvert<QDBusArgument>()) {
        return bound;
    }
    PortalShortcuts shortcuts;
    value.value<QDBusArgument>() >> shortcuts;
    for (const PortalShortcut& shortcut : shortcuts) {
        bound[shortcut.id] = shortcut.properties.value(QStringLiteral("trigger_description"))
                                 .toString()
                                 .toStdString();
    }
    return bound;
}

// The portal of Debian 12 (1.16) falls back to any installed backend that
// has global shortcuts where the desktop's own has none. Plasma's backend
// binds the keys in kglobalaccel, which sees key presses only under KWin:
// on another desktop it would bind keys that never work.
bool OutOfItsDesktop() {
    QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    return bus != nullptr &&
           bus->isServiceRegistered(QStringLiteral("org.freedesktop.impl.portal.desktop.kde")) &&
           !bus->isServiceRegistered(QStringLiteral("org.kde.KWin"));
}

}  // namespace

bool GlobalShortcutsPortal::Present() {
    QDBusMessage ask = QDBusMessage::createMethodCall(
        kService, kObject, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"));
    ask << kInterface << QStringLiteral("version");
    const QDBusMessage reply =
        QDBusConnection::sessionBus().call(ask, QDBus::Block, kPresenceTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return false;
    }
    return reply.arguments().first().value<QDBusVariant>().variant().toUInt() >= 1 &&
           !OutOfItsDesktop();
}

GlobalShortcutsPortal::GlobalShortcutsPortal(std::function<void(ui::ShortcutAction)> pressed,
                                             Answered answered)
    : pressed_(std::move(pressed)), answered_(std::move(answered)) {
    qDBusRegisterMetaType<PortalShortcut>();
    qDBusRegisterMetaType<PortalShortcuts>();
    QDBusConnection::sessionBus().connect(kService, kObject, kInterface,
                                          QStringLiteral("Activated"), this,
                                          SLOT(Activated(QDBusMessage)));
}

GlobalShortcutsPortal::~GlobalShortcutsPortal() {
    ForgetRequest();
    CloseSession();
}

void GlobalShortcutsPortal::Want(ui::ShortcutAction action, const ui::Shortcut& shortcut) {
    wanted_[action] = shortcut;
    BindLater();
}

void GlobalShortcutsPortal::Drop(ui::ShortcutAction action) {
    if (wanted_.erase(action) != 0) {
        BindLater();
    }
}

// Both shortcuts change together at a change of the store: one session
// binds them both.
void GlobalShortcutsPortal::BindLater() {
    if (!bindQueued_) {
        bindQueued_ = true;
        QTimer::singleShot(0, this, [this] {
            bindQueued_ = false;
            Bind();
        });
    }
}

// The shortcuts go with the session as well as to BindShortcuts: Plasma's
// portal takes them at the session's creation, and its BindShortcuts opens
// the shortcut settings for the user. So they are bound only when listing
// them shows keys missing.
void GlobalShortcutsPortal::Bind() {
    ForgetRequest();
    CloseSession();
    asked_.clear();
    for (const auto& [action, shortcut] : wanted_) {
        asked_[action] = Asked{ui::FormatShortcut(shortcut),
                               QString::fromStdString(PortalShortcutId(action, shortcut)),
                               QString::fromStdString(PortalTrigger(shortcut))};
    }
    if (asked_.empty()) {
        return;
    }
    // Plasma keeps a program's shortcuts under its session's token: the same
    // token at every start keeps them, with the user's changes, in one place.
    const QVariantMap options{{QStringLiteral("session_handle_token"), QStringLiteral("clipmaven")},
                              {QStringLiteral("shortcuts"), QVariant::fromValue(Wanted())}};
    if (!Ask(QStringLiteral("CreateSession"), {options}, Stage::CreatingSession)) {
        AnswerAll(ui::ShortcutGrab::Refused);
    }
}

QVariant GlobalShortcutsPortal::Wanted() const {
    PortalShortcuts shortcuts;
    for (const auto& [action, asked] : asked_) {
        shortcuts.append(PortalShortcut{asked.id,
                                        {{QStringLiteral("description"), DescriptionOf(action)},
                                         {QStringLiteral("preferred_trigger"), asked.trigger}}});
    }
    return QVariant::fromValue(shortcuts);
}

void GlobalShortcutsPortal::CloseSession() {
    if (!session_.isEmpty()) {
        QDBusConnection::sessionBus().send(QDBusMessage::createMethodCall(
            kService, session_, QStringLiteral("org.freedesktop.portal.Session"),
            QStringLiteral("Close")));
        session_.clear();
    }
}

// A request is answered by the Response signal of its own object, which is
// listened to before the request is made so that no answer is missed.
bool GlobalShortcutsPortal::Ask(const QString& method, QVariantList arguments, Stage stage) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    const QString token = QStringLiteral("clipmaven%1_%2").arg(::getpid()).arg(++tokens_);
    QVariantMap options = arguments.last().toMap();
    options.insert(QStringLiteral("handle_token"), token);
    arguments.last() = options;
    request_ = QString::fromStdString(
        PortalRequestPath(bus.baseService().toStdString(), token.toStdString()));
    bus.connect(kService, request_, kRequestInterface, QStringLiteral("Response"), this,
                SLOT(Responded(uint, QVariantMap)));
    stage_ = stage;
    QDBusMessage ask = QDBusMessage::createMethodCall(kService, kObject, kInterface, method);
    ask.setArguments(arguments);
    const QDBusMessage reply = bus.call(ask);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        ForgetRequest();
        return false;
    }
    const QString handle = reply.arguments().first().value<QDBusObjectPath>().path();
    if (!handle.isEmpty() && handle != request_) {
        bus.disconnect(kService, request_, kRequestInterface, QStringLiteral("Response"), this,
                       SLOT(Responded(uint, QVariantMap)));
        request_ = handle;
        bus.connect(kService, request_, kRequestInterface, QStringLiteral("Response"), this,
                    SLOT(Responded(uint, QVariantMap)));
    }
    return true;
}

void GlobalShortcutsPortal::ForgetRequest() {
    if (!request_.isEmpty()) {
        QDBusConnection::sessionBus().disconnect(kService, request_, kRequestInterface,
                                                 QStringLiteral("Response"), this,
                                                 SLOT(Responded(uint, QVariantMap)));
        request_.clear();
    }
    stage_ = Stage::Idle;
}

// 0: done; 1: the user cancelled; 2: refused for another reason.
void GlobalShortcutsPortal::Responded(uint code, const QVariantMap& results) {
    const Stage stage = stage_;
    ForgetRequest();
    if (code != 0) {
        AnswerAll(ui::ShortcutGrab::Refused);
        return;
    }
    switch (stage) {
        case Stage::CreatingSession:
            SessionCreated(results);
            break;
        case Stage::Listing:
            if (AllBound(results)) {
                Bound(results);
            } else if (!Ask(QStringLiteral("BindShortcuts"),
                            {QVariant::fromValue(QDBusObjectPath(session_)), Wanted(), QString(),
                             QVariantMap{}},
                            Stage::Binding)) {
                AnswerAll(ui::ShortcutGrab::Refused);
            }
            break;
        case Stage::Binding:
            Bound(results);
            break;
        case Stage::Idle:
            break;
    }
}

bool GlobalShortcutsPortal::AllBound(const QVariantMap& results) const {
    const std::map<QString, std::string> bound = BoundKeys(results);
    for (const auto& [action, asked] : asked_) {
        const auto keys = bound.find(asked.id);
        if (keys == bound.end() || keys->second.empty()) {
            return false;
        }
    }
    return true;
}

void GlobalShortcutsPortal::SessionCreated(const QVariantMap& results) {
    session_ = PathText(results.value(QStringLiteral("session_handle")));
    if (session_.isEmpty() ||
        !Ask(QStringLiteral("ListShortcuts"),
             {QVariant::fromValue(QDBusObjectPath(session_)), QVariantMap{}}, Stage::Listing)) {
        AnswerAll(ui::ShortcutGrab::Refused);
    }
}

void GlobalShortcutsPortal::Bound(const QVariantMap& results) {
    const std::map<QString, std::string> bound = BoundKeys(results);
    for (const auto& [action, asked] : asked_) {
        const auto keys = bound.find(asked.id);
        const std::optional<std::string> boundKeys =
            keys == bound.end() ? std::nullopt : std::optional(keys->second);
        if (answered_) {
            answered_(action, PortalOutcome(asked.combination, boundKeys));
        }
    }
}

void GlobalShortcutsPortal::AnswerAll(ui::ShortcutGrab grab) {
    for (const auto& [action, asked] : asked_) {
        if (answered_) {
            answered_(action, ui::ShortcutOutcome{asked.combination, grab, {}});
        }
    }
}

// The press runs from the event loop, since the entry menu runs a loop of
// its own. The signal comes as a whole message: (o session, s id, t time,
// a{sv} options).
void GlobalShortcutsPortal::Activated(const QDBusMessage& signal) {
    const QVariantList arguments = signal.arguments();
    if (arguments.size() < 2) {
        return;
    }
    const QString id = arguments.at(1).toString();
    const std::optional<ui::ShortcutAction> action = PortalShortcutAction(id.toStdString());
    if (PathText(arguments.at(0)) != session_ || !action || !asked_.contains(*action) ||
        asked_.at(*action).id != id) {
        return;
    }
    QTimer::singleShot(0, this, [this, action = *action] {
        if (pressed_) {
            pressed_(action);
        }
    });
}

}  // namespace desktop::qt
