#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QIcon>
#include <QObject>
#include <QPoint>
#include <functional>

#include "desktop/qt/dbus_menu.h"
#include "desktop/qt/status_notifier_types.h"

namespace desktop::qt {

// One icon in a StatusNotifierItem host (the notification areas of XFCE,
// LXQt, KDE Plasma, waybar, ...), on a session bus connection of its own,
// with the menu that the host draws for the right button at /MenuBar.
// A left press arrives as Activate with the point the host gives, a right
// press that the host does not draw itself as ContextMenu, the middle button
// as SecondaryActivate.
class StatusNotifierItem : public QObject {
    Q_OBJECT
public:
    // NotifyIcons binds each handler to the icon's key, not to the icon itself, so a call that
    // comes after the icon was deleted finds no entry in its map.
    struct Handlers {
        // A press over the icon: the mouse message number and where the host
        // says it was.
        std::function<void(int mouseMessage, QPoint at)> press;
        // NotifyIcons answers by sending the owner window a right press while popups are captured,
        // so the owner's code runs inside this call. The result is an empty menu when no popup was
        // captured or the program takes no input.
        DBusMenuExporter::Builder menu;
        // Gets the index of the chosen entry. NotifyIcons only queues the choice, so the host's
        // call is not held up by a message box that the command opens.
        DBusMenuExporter::Chooser choose;
    };

    // Whether a StatusNotifierWatcher runs on the session bus.
    static bool WatcherPresent();
    // NotifyIcons watches the bus for this name to learn that a watcher started later; it converts
    // the name with fromLatin1.
    static const char* const kWatcherService;

    // NotifyIcons builds the id from the owner window and the icon id: window 7 with icon 2 gives
    // "7-2".
    StatusNotifierItem(const QString& id, Handlers handlers);
    StatusNotifierItem(const StatusNotifierItem&) = delete;
    StatusNotifierItem& operator=(const StatusNotifierItem&) = delete;
    ~StatusNotifierItem() override;

    // Puts the item on the bus and registers it with the watcher; called
    // again when a watcher (re)appears. False when the bus refuses.
    bool Register();

    // NotifyIcons::Show sets both icon and tip after an add or a modify, even if just one of them
    // changed, so either setter may get the value it already has.
    void SetIcon(const QIcon& icon);
    void SetToolTip(const QString& tip);

    // Lets NotifyIcons::RefreshHostMenus reach the exporter directly; the reference is valid as
    // long as the item lives.
    DBusMenuExporter& MenuExporter() { return menu_; }
    QString ServiceName() const { return service_; }

    // The properties hosts read.
    QString Id() const { return id_; }
    // The tip doubles as the title, so a new tip changes both the Title and the ToolTip property.
    QString Title() const { return tip_; }
    StatusNotifierPixmaps IconPixmap() const { return pixmaps_; }
    StatusNotifierToolTip ToolTip() const { return {{}, {}, tip_, {}}; }

    // The methods hosts call.
    void Activate(int x, int y);
    // The point is the host's word and may be relative to the icon; NotifyIcons::HostPress
    // discards one that lies on no screen.
    void SecondaryActivate(int x, int y);
    void ContextMenu(int x, int y);

signals:
    // Hosts read a property again when its signal arrives, so a change without the signal may stay
    // unseen. Names and arguments equal those of the adaptor's signals, which is what Qt's
    // relaying from an object to its adaptor matches on.
    void NewTitle();
    void NewIcon();
    void NewToolTip();
    void NewStatus(const QString& status);

private:
    QDBusMessage RegisterCall(const QString& serviceOrPath) const;
    static QDBusMessage RegisteredItemsCall();
    // Whether the watcher's list of items holds this one.
    bool Listed(const QDBusPendingCall& items) const;
    // Calls back once the call is answered or has failed.
    void OnAnswer(const QDBusPendingCall& call,
                  std::function<void(const QDBusPendingCall&)> answered);

    QString id_;
    QString service_;
    // Declared before menu_, as is handlers_, so both are built before the exporter and destroyed
    // after it.
    QDBusConnection bus_;
    Handlers handlers_;
    DBusMenuExporter menu_;
    // Kept as finished pixel data, so a property read renders nothing.
    StatusNotifierPixmaps pixmaps_;
    QString tip_;
    bool onBus_ = false;
};

// The item's org.kde.StatusNotifierItem interface on the bus.
class StatusNotifierItemAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierItem")
    Q_CLASSINFO("D-Bus Introspection",
                "<interface name=\"org.kde.StatusNotifierItem\">"
                "<property name=\"Category\" type=\"s\" access=\"read\"/>"
                "<property name=\"Id\" type=\"s\" access=\"read\"/>"
                "<property name=\"Title\" type=\"s\" access=\"read\"/>"
                "<property name=\"Status\" type=\"s\" access=\"read\"/>"
                "<property name=\"WindowId\" type=\"i\" access=\"read\"/>"
                "<property name=\"IconThemePath\" type=\"s\" access=\"read\"/>"
                "<property name=\"Menu\" type=\"o\" access=\"read\"/>"
                "<property name=\"ItemIsMenu\" type=\"b\" access=\"read\"/>"
                "<property name=\"IconName\" type=\"s\" access=\"read\"/>"
                "<property name=\"IconPixmap\" type=\"a(iiay)\" access=\"read\"/>"
                "<property name=\"OverlayIconName\" type=\"s\" access=\"read\"/>"
                "<property name=\"OverlayIconPixmap\" type=\"a(iiay)\" access=\"read\"/>"
                "<property name=\"AttentionIconName\" type=\"s\" access=\"read\"/>"
                "<property name=\"AttentionIconPixmap\" type=\"a(iiay)\" access=\"read\"/>"
                "<property name=\"AttentionMovieName\" type=\"s\" access=\"read\"/>"
                "<property name=\"ToolTip\" type=\"(sa(iiay)ss)\" access=\"read\"/>"
                "<method name=\"ContextMenu\">"
                "<arg name=\"x\" type=\"i\" direction=\"in\"/>"
                "<arg name=\"y\" type=\"i\" direction=\"in\"/>"
                "</method>"
                "<method name=\"Activate\">"
                "<arg name=\"x\" type=\"i\" direction=\"in\"/>"
                "<arg name=\"y\" type=\"i\" direction=\"in\"/>"
                "</method>"
                "<method name=\"SecondaryActivate\">"
                "<arg name=\"x\" type=\"i\" direction=\"in\"/>"
                "<arg name=\"y\" type=\"i\" direction=\"in\"/>"
                "</method>"
                "<method name=\"Scroll\">"
                "<arg name=\"delta\" type=\"i\" direction=\"in\"/>"
                "<arg name=\"orientation\" type=\"s\" direction=\"in\"/>"
                "</method>"
                "<method name=\"ProvideXdgActivationToken\">"
                "<arg name=\"token\" type=\"s\" direction=\"in\"/>"
                "</method>"
                "<signal name=\"NewTitle\"/>"
                "<signal name=\"NewIcon\"/>"
                "<signal name=\"NewAttentionIcon\"/>"
                "<signal name=\"NewOverlayIcon\"/>"
                "<signal name=\"NewToolTip\"/>"
                "<signal name=\"NewStatus\">"
                "<arg name=\"status\" type=\"s\"/>"
                "</signal>"
                "</interface>")
    Q_PROPERTY(QString Category READ Category)
    Q_PROPERTY(QString Id READ Id)
    Q_PROPERTY(QString Title READ Title)
    Q_PROPERTY(QString Status READ Status)
    Q_PROPERTY(int WindowId READ WindowId)
    Q_PROPERTY(QString IconThemePath READ Empty)
    Q_PROPERTY(QDBusObjectPath Menu READ Menu)
    Q_PROPERTY(bool ItemIsMenu READ ItemIsMenu)
    Q_PROPERTY(QString IconName READ Empty)
    Q_PROPERTY(desktop::qt::StatusNotifierPixmaps IconPixmap READ IconPixmap)
    Q_PROPERTY(QString OverlayIconName READ Empty)
    Q_PROPERTY(desktop::qt::StatusNotifierPixmaps OverlayIconPixmap READ NoPixmaps)
    Q_PROPERTY(QString AttentionIconName READ Empty)
    Q_PROPERTY(desktop::qt::StatusNotifierPixmaps AttentionIconPixmap READ NoPixmaps)
    Q_PROPERTY(QString AttentionMovieName READ Empty)
    Q_PROPERTY(desktop::qt::StatusNotifierToolTip ToolTip READ ToolTip)
public:
    // QtDBus exports the adaptor's properties, public slots and signals. Their C++ types must
    // agree with the signatures in the introspection text, as StatusNotifierPixmaps does with
    // a(iiay), so a new member needs a change in both places.
    explicit StatusNotifierItemAdaptor(StatusNotifierItem& item);

    QString Category() const { return QStringLiteral("ApplicationStatus"); }
    QString Id() const { return item_.Id(); }
    QString Title() const { return item_.Title(); }
    // Constant: an icon goes away by the destruction of its item, not by a change of status.
    QString Status() const { return QStringLiteral("Active"); }
    int WindowId() const { return 0; }
    // Shared getter of the five text properties that have nothing to offer. Without an icon name,
    // hosts turn to IconPixmap.
    QString Empty() const { return {}; }
    // Must be the path at which the menu is exported, since hosts that draw the menu fetch it from
    // there.
    QDBusObjectPath Menu() const { return QDBusObjectPath(QStringLiteral("/MenuBar")); }
    // False asks the host to send a left press as Activate instead of opening the menu.
    bool ItemIsMenu() const { return false; }
    StatusNotifierPixmaps IconPixmap() const { return item_.IconPixmap(); }
    StatusNotifierPixmaps NoPixmaps() const { return {}; }
    StatusNotifierToolTip ToolTip() const { return item_.ToolTip(); }

public slots:
    void ContextMenu(int x, int y) { item_.ContextMenu(x, y); }
    void Activate(int x, int y) { item_.Activate(x, y); }
    void SecondaryActivate(int x, int y) { item_.SecondaryActivate(x, y); }
    // Does nothing but has to exist: without the slot, QtDBus would answer a host's call with an
    // unknown-method error. The same holds for the token below.
    void Scroll(int /*delta*/, const QString& /*orientation*/) {}
    void ProvideXdgActivationToken(const QString& /*token*/) {}

signals:
    void NewTitle();
    void NewIcon();
    // This signal and NewOverlayIcon have no counterpart in StatusNotifierItem, as the pictures
    // they announce are always empty; they are here because the introspection text lists them.
    void NewAttentionIcon();
    void NewOverlayIcon();
    void NewToolTip();
    void NewStatus(const QString& status);

private:
    // Not owned: the item must outlive the adaptor, whose getters and slots go through it.
    StatusNotifierItem& item_;
};

}  // namespace desktop::qt
