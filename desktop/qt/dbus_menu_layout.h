#pragma once

#include <QString>
#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "desktop/qt/dbus_menu_types.h"
#include "ui/menu.h"

namespace desktop::qt {

// A form menu as a notification-area host draws it over D-Bus: the root
// (id 0) holds the visible items in index order, numbered by their position
// from a first id (1 unless renumbered). A separator is a "separator" item; the others carry their
// label, whether they are enabled, and a radio bullet or check mark when they have one. The bold
// default item has no counterpart in the protocol.
struct ExportedMenu {
    DBusMenuLayoutItem root;
    // The menu item index behind each id, firstId first.
    std::vector<int> itemIndexes;
    int firstId = 1;

    // Numbers the items afresh from `first` on.
    void Renumber(int first);

    std::optional<int> IndexOfId(int id) const;
    // The node of an id (0 for the root), or none.
    const DBusMenuLayoutItem* Node(int id) const;
};

// A menu longer than `atMost` items (at least 2) is exported as its first
// `atMost` - 1 items and a last item kMoreEntriesLabel, whose index is
// kMoreEntriesIndex: a host draws a menu too tall for the screen in columns
// past its edge, or cuts it, and the rest would be out of reach there.
ExportedMenu ExportMenu(const ui::Menu& menu,
                        std::size_t atMost = std::numeric_limits<std::size_t>::max());
inline constexpr int kMoreEntriesIndex = std::numeric_limits<int>::min();
inline constexpr const char* kMoreEntriesLabel = "More entries\u2026";
// A root without items: what a host gets while the program takes no input.
ExportedMenu EmptyMenu();

// A caption in the protocol's spelling: "_" marks the access key where the
// form kit has "&", "&&" is a plain "&" and a plain "_" is doubled.
QString DBusMenuLabel(const std::string& caption);

// The node with only the named properties (all of them for no names), and
// its children down to `depth` levels (-1: all of them).
DBusMenuLayoutItem LayoutView(const DBusMenuLayoutItem& node, int depth, const QStringList& names);

// Whether two layouts would draw the same menu.
bool SameLayout(const DBusMenuLayoutItem& a, const DBusMenuLayoutItem& b);

}  // namespace desktop::qt
