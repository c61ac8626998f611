/*
 * Answers a host's dbusmenu calls from the last built menu and passes its clicks to the program.
 * Rebuild replaces that menu, shown_, when a host asks for the root or is about to open it, or
 * when the owner calls Refresh; the other calls look ids up in it. The adaptor forwards calls from
 * the bus to the exporter and relays the exporter's signals back.
 */
#include "desktop/qt/dbus_menu.h"

#include <utility>

namespace desktop::qt {

DBusMenuExporter::DBusMenuExporter(Builder build, Chooser choose)
    : build_(std::move(build)), choose_(std::move(choose)) {
    RegisterDBusMenuTypes();
}

// Compares under the old ids first, since SameLayout counts a different id as a change. Say the
// first build has three items: they get ids 1 to 3, nextId_ becomes 4 and the revision 2. If a
// label then changes, the items become 4 to 6, nextId_ 7 and the revision 3.
bool DBusMenuExporter::Rebuild() {
    ExportedMenu fresh = build_();
    fresh.Renumber(shown_.firstId);
    const bool changed = !SameLayout(fresh.root, shown_.root);
    if (changed) {
        fresh.Renumber(nextId_);
        nextId_ += static_cast<int>(fresh.root.children.size());
        ++revision_;
    }
    // Stored even when the layout is the same, because the item indexes behind equal-looking
    // entries may have moved.
    shown_ = std::move(fresh);
    return changed;
}

void DBusMenuExporter::Refresh() {
    if (Rebuild()) {
        emit LayoutUpdated(revision_, 0);
    }
}

uint DBusMenuExporter::Layout(int parentId, int recursionDepth, const QStringList& names,
                              DBusMenuLayoutItem& layout) {
    // The caller gets the fresh layout; the others learn of it by the signal.
    if (parentId == 0 && Rebuild()) {
        emit LayoutUpdated(revision_, 0);
    }
    // Looked up only after Rebuild, which replaces shown_ and would leave an earlier pointer
    // dangling.
    const DBusMenuLayoutItem* node = shown_.Node(parentId);
    layout = node != nullptr ? LayoutView(*node, recursionDepth, names)
                             : DBusMenuLayoutItem{parentId, {}, {}};
    return revision_;
}

// No ids means all the root's items, without the root itself. Unknown ids are left out of the
// answer, which EventGroup relies on.
DBusMenuItemList DBusMenuExporter::GroupProperties(const QList<int>& ids,
                                                   const QStringList& names) {
    DBusMenuItemList items;
    const auto add = [&](const DBusMenuLayoutItem& node) {
        items.append({node.id, LayoutView(node, 0, names).properties});
    };
    if (ids.isEmpty()) {
        for (const DBusMenuLayoutItem& child : shown_.root.children) {
            add(child);
        }
    }
    for (const int id : ids) {
        if (const DBusMenuLayoutItem* node = shown_.Node(id)) {
            add(*node);
        }
    }
    return items;
}

QDBusVariant DBusMenuExporter::Property(int id, const QString& name) {
    const DBusMenuLayoutItem* node = shown_.Node(id);
    return QDBusVariant(node != nullptr ? node->properties.value(name) : QVariant());
}

void DBusMenuExporter::Event(int id, const QString& eventId) {
    if (eventId != QLatin1String("clicked")) {
        return;
    }
    // An id from an earlier layout lies below firstId and finds nothing, so a late click on an
    // outdated menu is dropped and cannot choose another item.
    if (const std::optional<int> index = shown_.IndexOfId(id)) {
        choose_(*index);
    }
}

// XFCE's and Plasma's panels draw the layout they hold whatever the answer
// says (and a layout signalled while their menu opens breaks it), so the
// owner keeps them current with Refresh beforehand.
bool DBusMenuExporter::AboutToShow(int id) {
    if (id != 0) {
        return false;
    }
    // Runs before Rebuild, so that whatever it changes in the program is already in the menu built
    // next.
    if (opening_) {
        opening_();
    }
    return Rebuild();
}

DBusMenuAdaptor::DBusMenuAdaptor(DBusMenuExporter& exporter)
    : QDBusAbstractAdaptor(&exporter), exporter_(exporter) {
    // Connects the exporter's signals to the adaptor's signals of the same signature, which Qt
    // then sends over the bus.
    setAutoRelaySignals(true);
}

uint DBusMenuAdaptor::GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames,
                                DBusMenuLayoutItem& layout) {
    return exporter_.Layout(parentId, recursionDepth, propertyNames, layout);
}

DBusMenuItemList DBusMenuAdaptor::GetGroupProperties(const QList<int>& ids,
                                                     const QStringList& propertyNames) {
    return exporter_.GroupProperties(ids, propertyNames);
}

QDBusVariant DBusMenuAdaptor::GetProperty(int id, const QString& name) {
    return exporter_.Property(id, name);
}

void DBusMenuAdaptor::Event(int id, const QString& eventId, const QDBusVariant& /*data*/,
                            uint /*timestamp*/) {
    exporter_.Event(id, eventId);
}

QList<int> DBusMenuAdaptor::EventGroup(const DBusMenuEventList& events) {
    QList<int> unknown;
    for (const DBusMenuEvent& event : events) {
        // Asks for the single id to learn whether it exists: an empty answer means unknown. With
        // ids 4 to 6 shown, an event for 5 is handled and one for 99 is returned as an error.
        if (exporter_.GroupProperties({event.id}, {}).isEmpty()) {
            unknown.append(event.id);
        } else {
            exporter_.Event(event.id, event.eventId);
        }
    }
    return unknown;
}

bool DBusMenuAdaptor::AboutToShow(int id) {
    return exporter_.AboutToShow(id);
}

QList<int> DBusMenuAdaptor::AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors) {
    QList<int> updates;
    for (const int id : ids) {
        // Only id 0 can be added, as AboutToShow answers false for the others.
        if (exporter_.AboutToShow(id)) {
            updates.append(id);
        }
    }
    idErrors.clear();
    return updates;
}

}  // namespace desktop::qt
