/*
 * Streams the menu structures to and from D-Bus arguments and registers them with Qt's meta-type
 * system. Each pair of operators visits the fields in the same order, because that order is the
 * wire format: a field moved in one operator has to move in the other and in the peer's signature
 * too. The layout node alone recurses, and since its children travel as variants, a tree of
 * whatever depth keeps one fixed signature. RegisterDBusMenuTypes has to run before such values
 * are sent or received, as QtDBus finds the operators through the registered types.
 */
#include "desktop/qt/dbus_menu_types.h"

#include <QDBusMetaType>

namespace desktop::qt {

QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuLayoutItem& item) {
    argument.beginStructure();
    argument << item.id << item.properties;
    // The element type is given up front, so a leaf, which appends no child, still contributes
    // "av" to the signature.
    argument.beginArray(qMetaTypeId<QDBusVariant>());
    for (const DBusMenuLayoutItem& child : item.children) {
        // Marshalling the variant looks up the child's registered type and so comes back to this
        // operator, one level deeper.
        argument << QDBusVariant(QVariant::fromValue(child));
    }
    argument.endArray();
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuLayoutItem& item) {
    argument.beginStructure();
    argument >> item.id >> item.properties;
    // Without this a reused target would keep its former children in front of those read here.
    item.children.clear();
    argument.beginArray();
    while (!argument.atEnd()) {
        QDBusVariant wrapped;
        argument >> wrapped;
        const QVariant child = wrapped.variant();
        // A child that came over the bus is still an undecoded QDBusArgument, which this operator
        // reads in turn; one that already holds the structure is copied out. A variant of an
        // unrelated type gives a default node with id 0.
        if (child.canConvert<QDBusArgument>()) {
            DBusMenuLayoutItem node;
            child.value<QDBusArgument>() >> node;
            item.children.append(node);
        } else {
            item.children.append(child.value<DBusMenuLayoutItem>());
        }
    }
    argument.endArray();
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuItem& item) {
    argument.beginStructure();
    argument << item.id << item.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuItem& item) {
    argument.beginStructure();
    argument >> item.id >> item.properties;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuItemKeys& keys) {
    argument.beginStructure();
    argument << keys.id << keys.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuItemKeys& keys) {
    argument.beginStructure();
    argument >> keys.id >> keys.properties;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuEvent& event) {
    argument.beginStructure();
    argument << event.id << event.eventId << event.data << event.timestamp;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuEvent& event) {
    argument.beginStructure();
    argument >> event.id >> event.eventId >> event.data >> event.timestamp;
    argument.endStructure();
    return argument;
}

void RegisterDBusMenuTypes() {
    qDBusRegisterMetaType<DBusMenuLayoutItem>();
    qDBusRegisterMetaType<DBusMenuItem>();
    qDBusRegisterMetaType<DBusMenuItemList>();
    qDBusRegisterMetaType<DBusMenuItemKeys>();
    qDBusRegisterMetaType<DBusMenuItemKeysList>();
    qDBusRegisterMetaType<DBusMenuEvent>();
    qDBusRegisterMetaType<DBusMenuEventList>();
    // QtDBus finds the types of an adaptor's slots by the names they are
    // written with.
    qRegisterMetaType<DBusMenuItemList>("desktop::qt::DBusMenuItemList");
    qRegisterMetaType<DBusMenuItemKeysList>("desktop::qt::DBusMenuItemKeysList");
    qRegisterMetaType<DBusMenuEventList>("desktop::qt::DBusMenuEventList");
}

}  // namespace desktop::qt
