/*
 * Turns a form menu into the tree of nodes that dbusmenu describes and offers the lookups and
 * comparisons the exporter needs. ExportMenu lists the visible items in order and records each
 * one's index beside its node, so that a node's position links its id to the program's item.
 * LayoutView cuts out the part a host asked for, and SameLayout tells whether a new build differs.
 */
#include "desktop/qt/dbus_menu_layout.h"

#include <algorithm>

namespace desktop::qt {

namespace {

// A separator carries its type alone. The toggle properties are sent only for a marked item, and a
// radio bullet wins over a check mark when an item has both.
QVariantMap ItemProperties(const ui::MenuItem& item) {
    if (item.IsSeparator()) {
        return {{QStringLiteral("type"), QStringLiteral("separator")}};
    }
    QVariantMap properties{{QStringLiteral("label"), DBusMenuLabel(item.Caption())},
                           {QStringLiteral("enabled"), item.Enabled()}};
    if (item.RadioChecked()) {
        properties.insert(QStringLiteral("toggle-type"), QStringLiteral("radio"));
        properties.insert(QStringLiteral("toggle-state"), 1);
    } else if (item.Checked()) {
        properties.insert(QStringLiteral("toggle-type"), QStringLiteral("checkmark"));
        properties.insert(QStringLiteral("toggle-state"), 1);
    }
    return properties;
}

DBusMenuLayoutItem Root() {
    DBusMenuLayoutItem root;
    // Set even for a menu without items, so that the root is still announced as a submenu.
    root.properties.insert(QStringLiteral("children-display"), QStringLiteral("submenu"));
    return root;
}

}  // namespace

// With firstId 4 and three items, id 5 gives position 1, while 3 and 7 fall outside and give none.
// The root's id 0 also gives none as long as firstId is at least 1.
std::optional<int> ExportedMenu::IndexOfId(int id) const {
    const int position = id - firstId;
    if (position < 0 || position >= static_cast<int>(itemIndexes.size())) {
        return std::nullopt;
    }
    return itemIndexes[static_cast<std::size_t>(position)];
}

// The item indexes need no change, because IndexOfId counts from firstId. This holds only while
// children and itemIndexes keep the same order and length.
void ExportedMenu::Renumber(int first) {
    firstId = first;
    int id = first;
    for (DBusMenuLayoutItem& child : root.children) {
        child.id = id++;
    }
}

// Searches one level only, since just the root's direct children are numbered. The pointer is into
// this menu and ends with it.
const DBusMenuLayoutItem* ExportedMenu::Node(int id) const {
    if (id == 0) {
        return &root;
    }
    for (const DBusMenuLayoutItem& child : root.children) {
        if (child.id == id && id != 0) {
            return &child;
        }
    }
    return nullptr;
}

ExportedMenu ExportMenu(const ui::Menu& menu, std::size_t atMost) {
    ExportedMenu exported{Root(), {}};
    const auto add = [&](int index, QVariantMap properties) {
        exported.itemIndexes.push_back(index);
        DBusMenuLayoutItem node;
        // The size after the push, so the first item gets id 1, matching the default firstId.
        node.id = static_cast<int>(exported.itemIndexes.size());
        node.properties = std::move(properties);
        exported.root.children.append(node);
    };
    std::vector<int> visible = menu.VisibleIndexes();
    // With eight visible items and atMost 5, four are kept and the extra entry makes five; exactly
    // five items are left whole. A limit of 0 or 1 counts as 2, leaving room for one real item.
    const bool cut = visible.size() > std::max<std::size_t>(atMost, 2);
    if (cut) {
        visible.resize(std::max<std::size_t>(atMost, 2) - 1);
    }
    for (const int index : visible) {
        add(index, ItemProperties(menu.Item(index)));
    }
    if (cut) {
        add(kMoreEntriesIndex, {{QStringLiteral("label"), QString::fromUtf8(kMoreEntriesLabel)},
                                {QStringLiteral("enabled"), true}});
    }
    return exported;
}

ExportedMenu EmptyMenu() {
    return ExportedMenu{Root(), {}};
}

// For example, "Save && E&xit_1" becomes "Save & E_xit__1". A single "&" at the very end marks no
// character and is dropped.
QString DBusMenuLabel(const std::string& caption) {
    const QString text = QString::fromStdString(caption);
    QString label;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar character = text[at];
        if (character == u'&') {
            if (at + 1 < text.size() && text[at + 1] == u'&') {
                label += u'&';
                // Skips the second "&", which would otherwise be read as the start of an access
                // key.
                ++at;
            } else if (at + 1 < text.size()) {
                label += u'_';
            }
        } else if (character == u'_') {
            label += QStringLiteral("__");
        } else {
            label += character;
        }
    }
    return label;
}

DBusMenuLayoutItem LayoutView(const DBusMenuLayoutItem& node, int depth, const QStringList& names) {
    DBusMenuLayoutItem view{node.id, {}, {}};
    if (names.isEmpty()) {
        view.properties = node.properties;
    } else {
        for (const QString& name : names) {
            if (const auto found = node.properties.constFind(name);
                found != node.properties.cend()) {
                view.properties.insert(name, *found);
            }
        }
    }
    if (depth != 0) {
        for (const DBusMenuLayoutItem& child : node.children) {
            // A negative depth is passed on unchanged and so has no limit; a depth of 1 gives the
            // children without theirs.
            view.children.append(LayoutView(child, depth < 0 ? depth : depth - 1, names));
        }
    }
    return view;
}

// Ids count too, so both menus must be numbered from the same first id for only their content to
// decide.
bool SameLayout(const DBusMenuLayoutItem& a, const DBusMenuLayoutItem& b) {
    if (a.id != b.id || a.properties != b.properties || a.children.size() != b.children.size()) {
        return false;
    }
    for (qsizetype at = 0; at < a.children.size(); ++at) {
        if (!SameLayout(a.children[at], b.children[at])) {
            return false;
        }
    }
    return true;
}

}  // namespace desktop::qt
