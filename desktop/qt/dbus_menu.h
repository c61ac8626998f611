/*
 * Splits a D-Bus menu into an exporter, which holds the state, and an adaptor, which gives it the
 * shape the bus expects. The exporter pulls a menu from its Builder, keeps the last one together
 * with a revision and a supply of unused ids, and turns a clicked id back into an item index for
 * its Chooser. The adaptor holds no menu state; it is a child object of the exporter, and its
 * slots, properties and signals must agree with the introspection text.
 */
#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusVariant>
#include <QObject>
#include <functional>
#include <utility>

#include "desktop/qt/dbus_menu_layout.h"

namespace desktop::qt {

// A menu exported over D-Bus (com.canonical.dbusmenu), for a notification
// area host to draw. The menu is built afresh whenever a host asks for it
// (AboutToShow, GetLayout), so that it shows the program's state at that
// moment; a host's "clicked" event hands the chosen item's index on.
class DBusMenuExporter : public QObject {
    Q_OBJECT
public:
    using Builder = std::function<ExportedMenu()>;
    using Chooser = std::function<void(int itemIndex)>;

    // Both functions must be set, as they are called without a check. Nothing is built yet: until
    // the first rebuild, hosts see an empty root.
    DBusMenuExporter(Builder build, Chooser choose);

    // Called when a host is about to draw the menu, before it is built for
    // that host.
    void OnOpening(std::function<void()> opening) { opening_ = std::move(opening); }

    // Builds the menu again and tells the hosts if it changed.
    void Refresh();

    // The protocol's operations.
    uint Layout(int parentId, int recursionDepth, const QStringList& names,
                DBusMenuLayoutItem& layout);
    // Properties only, without children; an empty `names` asks for all of them.
    DBusMenuItemList GroupProperties(const QList<int>& ids, const QStringList& names);
    QDBusVariant Property(int id, const QString& name);
    // Acts on "clicked" alone; other events are ignored.
    void Event(int id, const QString& eventId);
    // True when the menu changed, so that the host should fetch the layout again; false for any id
    // but the root's.
    bool AboutToShow(int id);

    // Grows by one with each changed layout, so equal numbers mean that the host's copy still
    // looks right.
    uint Revision() const { return revision_; }

signals:
    // The types carry their full namespace because moc records signatures as written, and both the
    // relay to the adaptor and Qt's type lookup go by that text.
    void ItemsPropertiesUpdated(const desktop::qt::DBusMenuItemList& updated,
                                const desktop::qt::DBusMenuItemKeysList& removed);
    // A parent of 0 stands for the root, that is, the whole menu.
    void LayoutUpdated(uint revision, int parent);
    void ItemActivationRequested(int id, uint timestamp);

private:
    // True when the menu changed since the last build.
    bool Rebuild();

    // The ids in the menu it returns do not matter, as Rebuild numbers the items again.
    Builder build_;
    // Gets the item's index in the program's menu, not its D-Bus id. For the entry that ends a
    // shortened menu this is kMoreEntriesIndex, a negative number, so it must not be used as an
    // index unchecked.
    Chooser choose_;
    // May be empty; AboutToShow checks before calling it.
    std::function<void()> opening_;
    // The menu that ids are looked up in. Rebuild assigns it as a whole, so pointers from Node do
    // not outlive the next build.
    ExportedMenu shown_ = EmptyMenu();
    // The empty menu counts as revision 1, so the first build with items makes it 2.
    uint revision_ = 1;
    // Ids are never used again for another layout: Plasma's panel keeps an
    // item's old label when an id turns into a separator.
    int nextId_ = 1;
};

// The exporter's com.canonical.dbusmenu interface on the bus.
class DBusMenuAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.canonical.dbusmenu")
    Q_CLASSINFO("D-Bus Introspection",
                "<interface name=\"com.canonical.dbusmenu\">"
                "<property name=\"Version\" type=\"u\" access=\"read\"/>"
                "<property name=\"TextDirection\" type=\"s\" access=\"read\"/>"
                "<property name=\"Status\" type=\"s\" access=\"read\"/>"
                "<property name=\"IconThemePath\" type=\"as\" access=\"read\"/>"
                "<method name=\"GetLayout\">"
                "<arg type=\"i\" name=\"parentId\" direction=\"in\"/>"
                "<arg type=\"i\" name=\"recursionDepth\" direction=\"in\"/>"
                "<arg type=\"as\" name=\"propertyNames\" direction=\"in\"/>"
                "<arg type=\"u\" name=\"revision\" direction=\"out\"/>"
                "<arg type=\"(ia{sv}av)\" name=\"layout\" direction=\"out\"/>"
                "</method>"
                "<method name=\"GetGroupProperties\">"
                "<arg type=\"ai\" name=\"ids\" direction=\"in\"/>"
                "<arg type=\"as\" name=\"propertyNames\" direction=\"in\"/>"
                "<arg type=\"a(ia{sv})\" name=\"properties\" direction=\"out\"/>"
                "</method>"
                "<method name=\"GetProperty\">"
                "<arg type=\"i\" name=\"id\" direction=\"in\"/>"
                "<arg type=\"s\" name=\"name\" direction=\"in\"/>"
                "<arg type=\"v\" name=\"value\" direction=\"out\"/>"
                "</method>"
                "<method name=\"Event\">"
                "<arg type=\"i\" name=\"id\" direction=\"in\"/>"
                "<arg type=\"s\" name=\"eventId\" direction=\"in\"/>"
                "<arg type=\"v\" name=\"data\" direction=\"in\"/>"
                "<arg type=\"u\" name=\"timestamp\" direction=\"in\"/>"
                "</method>"
                "<method name=\"EventGroup\">"
                "<arg type=\"a(isvu)\" name=\"events\" direction=\"in\"/>"
                "<arg type=\"ai\" name=\"idErrors\" direction=\"out\"/>"
                "</method>"
                "<method name=\"AboutToShow\">"
                "<arg type=\"i\" name=\"id\" direction=\"in\"/>"
                "<arg type=\"b\" name=\"needUpdate\" direction=\"out\"/>"
                "</method>"
                "<method name=\"AboutToShowGroup\">"
                "<arg type=\"ai\" name=\"ids\" direction=\"in\"/>"
                "<arg type=\"ai\" name=\"updatesNeeded\" direction=\"out\"/>"
                "<arg type=\"ai\" name=\"idErrors\" direction=\"out\"/>"
                "</method>"
                "<signal name=\"ItemsPropertiesUpdated\">"
                "<arg type=\"a(ia{sv})\" name=\"updatedProps\" direction=\"out\"/>"
                "<arg type=\"a(ias)\" name=\"removedProps\" direction=\"out\"/>"
                "</signal>"
                "<signal name=\"LayoutUpdated\">"
                "<arg type=\"u\" name=\"revision\" direction=\"out\"/>"
                "<arg type=\"i\" name=\"parent\" direction=\"out\"/>"
                "</signal>"
                "<signal name=\"ItemActivationRequested\">"
                "<arg type=\"i\" name=\"id\" direction=\"out\"/>"
                "<arg type=\"u\" name=\"timestamp\" direction=\"out\"/>"
                "</signal>"
                "</interface>")
    Q_PROPERTY(uint Version READ Version)
    Q_PROPERTY(QString TextDirection READ TextDirection)
    Q_PROPERTY(QString Status READ Status)
    Q_PROPERTY(QStringList IconThemePath READ IconThemePath)
public:
    // Create it with new: the exporter becomes its Qt parent and deletes it.
    explicit DBusMenuAdaptor(DBusMenuExporter& exporter);

    // These four are constant answers, read through the properties above. Their C++ types must fit
    // the introspection text: uint for "u", QString for "s" and QStringList for "as".
    uint Version() const { return 3; }
    QString TextDirection() const { return QStringLiteral("ltr"); }
    QString Status() const { return QStringLiteral("normal"); }
    QStringList IconThemePath() const { return {}; }

public slots:
    // Qt sends a slot's return value as the first output and its non-const reference parameters as
    // the following ones. So the revision comes before the layout, in the order the introspection
    // text gives.
    uint GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames,
                   desktop::qt::DBusMenuLayoutItem& layout);
    desktop::qt::DBusMenuItemList GetGroupProperties(const QList<int>& ids,
                                                     const QStringList& propertyNames);
    QDBusVariant GetProperty(int id, const QString& name);
    void Event(int id, const QString& eventId, const QDBusVariant& data, uint timestamp);
    // The returned list is the protocol's idErrors: the ids that no item has.
    QList<int> EventGroup(const desktop::qt::DBusMenuEventList& events);
    bool AboutToShow(int id);
    // The returned list is updatesNeeded, and the reference parameter is the second output,
    // idErrors.
    QList<int> AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors);

signals:
    // Parameter types must stay the same as in the exporter's signals, or the automatic relay does
    // not connect them; the parameter names may differ.
    void ItemsPropertiesUpdated(const desktop::qt::DBusMenuItemList& updatedProps,
                                const desktop::qt::DBusMenuItemKeysList& removedProps);
    void LayoutUpdated(uint revision, int parent);
    void ItemActivationRequested(int id, uint timestamp);

private:
    // Not to be used in a destructor: Qt deletes child objects in the parent's QObject destructor,
    // when the exporter's own members are already gone.
    DBusMenuExporter& exporter_;
};

}  // namespace desktop::qt
