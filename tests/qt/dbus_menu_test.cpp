/*
 * Checks how a menu becomes the layout that a D-Bus menu host reads, and how the host's clicks
 * find their way back to item indexes. Captions are respelled first, then ExportMenu turns the
 * visible items into a tree of nodes with ids, and LayoutView cuts that tree down to what was
 * asked for. The exporter tests go through the same steps with state kept between calls: the menu
 * is built again on request, compared with the last one, and given a new revision and new ids when
 * it differs. Ids and item indexes are separate numberings, and most expectations here depend on
 * keeping them apart.
 */
#include <gtest/gtest.h>

#include "tests/support/case_names.h"

#include <QSignalSpy>
#include <ostream>
#include <string>
#include <vector>

#include "desktop/qt/dbus_menu.h"
#include "desktop/qt/dbus_menu_layout.h"

namespace qt_tests {
namespace {

using desktop::qt::DBusMenuExporter;
using desktop::qt::DBusMenuLayoutItem;
using desktop::qt::ExportedMenu;
using desktop::qt::ExportMenu;

struct LabelCase {
    std::string caption;
    QString label;
};

// GoogleTest finds this by argument-dependent lookup and prints the caption for a failing case
// instead of the raw bytes of the struct.
void PrintTo(const LabelCase& labelCase, std::ostream* out) {
    *out << '"' << labelCase.caption << '"';
}

class DBusMenuLabelTest : public testing::TestWithParam<LabelCase> {};

TEST_P(DBusMenuLabelTest, SpellsTheAccessKeyAsTheProtocolDoes) {
    EXPECT_EQ(desktop::qt::DBusMenuLabel(GetParam().caption), GetParam().label);
}

// The protocol marks the access key with an underscore, so a literal one is doubled. "&&" stands
// for one ampersand and a lone "&" at the end is dropped. "&&&a" is read from the left: "&&" gives
// "&", then "&a" gives "_a", together "&_a".
INSTANTIATE_TEST_SUITE_P(Captions, DBusMenuLabelTest,
                         testing::Values(LabelCase{"&Setup", "_Setup"}, LabelCase{"E&xit", "E_xit"},
                                         LabelCase{"Tom && Jerry", "Tom & Jerry"},
                                         LabelCase{"snake_case", "snake__case"},
                                         LabelCase{"Plain", "Plain"}, LabelCase{"end&", "end"},
                                         LabelCase{"&&&a", "&_a"}),
                         [](const auto& caseInfo) {
                             // Test names must be unique and made of letters, digits and
                             // underscores, so captions with "&" or spaces cannot serve as they
                             // stand.
                             const auto& c = caseInfo.param;
                             return testsupport::SpelledName(c.caption);
                         });

// The entry menu as the tray program keeps it: a hidden placeholder, entries,
// one of them disabled, a separator and the radio bullet on one item.
class SampleMenu {
public:
    // Index 0 is hidden and index 4 is left out on purpose: from the fourth visible item on,
    // position and index differ, so a test that mixes them up fails.
    SampleMenu() {
        menu.CreateItem(0, "-");
        menu.Item(0).SetVisible(false);
        menu.CreateItem(1, "&Letter");
        menu.CreateItem(2, "Memo");
        menu.CreateItem(3, "-");
        menu.CreateItem(5, "Tom && Jerry");
        menu.CreateItem(6, "Checked");
        menu.Item(2).SetEnabled(false);
        menu.Item(5).SetRadioChecked(true);
        menu.Item(6).SetChecked(true);
    }
    ui::Menu menu{"mnuFile", "File"};
};

// Lets a braced list stand inside the EXPECT macros: the call's parentheses keep its commas from
// splitting the macro's arguments.
QVariantMap Props(std::initializer_list<std::pair<const QString, QVariant>> pairs) {
    return QVariantMap(pairs);
}

TEST(ExportMenuTest, ExportsTheVisibleItemsInOrderWithTheirState) {
    SampleMenu sample;
    const ExportedMenu exported = ExportMenu(sample.menu);

    // The hidden item 0 is gone and the gap at 4 stays, so each position holds the index that its
    // item has in the menu.
    EXPECT_EQ(exported.itemIndexes, (std::vector<int>{1, 2, 3, 5, 6}));
    // A separator carries its type alone, and the toggle properties appear only on items that are
    // checked.
    const std::vector<QVariantMap> expected{
        Props({{"label", "_Letter"}, {"enabled", true}}),
        Props({{"label", "Memo"}, {"enabled", false}}),
        Props({{"type", "separator"}}),
        Props({{"label", "Tom & Jerry"},
               {"enabled", true},
               {"toggle-type", "radio"},
               {"toggle-state", 1}}),
        Props({{"label", "Checked"},
               {"enabled", true},
               {"toggle-type", "checkmark"},
               {"toggle-state", 1}}),
    };
    ASSERT_EQ(exported.root.children.size(), static_cast<qsizetype>(expected.size()));
    for (std::size_t at = 0; at < expected.size(); ++at) {
        const DBusMenuLayoutItem& child = exported.root.children[static_cast<qsizetype>(at)];
        // Ids count from 1 in the order shown, because 0 belongs to the root.
        EXPECT_EQ(child.id, static_cast<int>(at) + 1);
        EXPECT_EQ(child.properties, expected[at]) << "item " << at;
    }
    EXPECT_EQ(exported.root.id, 0);
    EXPECT_EQ(exported.root.properties.value("children-display").toString(), "submenu");
}

TEST(ExportMenuTest, MapsIdsBackToItemIndexes) {
    SampleMenu sample;
    const ExportedMenu exported = ExportMenu(sample.menu);
    EXPECT_EQ(exported.IndexOfId(1), 1);
    // Id 4 is the fourth exported item, and the fourth entry of {1, 2, 3, 5, 6} is index 5.
    EXPECT_EQ(exported.IndexOfId(4), 5);
    // The root has no item behind it, and 6 is one past the last id.
    EXPECT_EQ(exported.IndexOfId(0), std::nullopt);
    EXPECT_EQ(exported.IndexOfId(6), std::nullopt);
    ASSERT_NE(exported.Node(4), nullptr);
    EXPECT_EQ(exported.Node(4)->properties.value("label").toString(), "Tom & Jerry");
    EXPECT_EQ(exported.Node(9), nullptr);
}

// A menu longer than a host can show: its first items, then one that
// stands for the rest. A menu that fits is exported whole.
TEST(ExportMenuTest, AMenuLongerThanTheHostShowsEndsInMoreEntries) {
    SampleMenu sample;
    struct Case {
        std::size_t atMost;
        std::vector<int> indexes;
    };
    const std::vector<Case> cases = {
        {5, {1, 2, 3, 5, 6}},
        {6, {1, 2, 3, 5, 6}},
        {4, {1, 2, 3, desktop::qt::kMoreEntriesIndex}},
        {2, {1, desktop::qt::kMoreEntriesIndex}},
        {0, {1, desktop::qt::kMoreEntriesIndex}},
    };
    for (const Case& c : cases) {
        const ExportedMenu exported = ExportMenu(sample.menu, c.atMost);
        EXPECT_EQ(exported.itemIndexes, c.indexes) << c.atMost;
        ASSERT_EQ(exported.root.children.size(), static_cast<qsizetype>(c.indexes.size()));
        const QVariantMap last = exported.root.children.back().properties;
        if (c.indexes.back() == desktop::qt::kMoreEntriesIndex) {
            EXPECT_EQ(last, Props({{"label", "More entries\u2026"}, {"enabled", true}}));
        } else {
            EXPECT_EQ(last.value("label").toString(), "Checked");
        }
    }
}

TEST(LayoutViewTest, KeepsOnlyTheNamedPropertiesAndTheAskedDepth) {
    SampleMenu sample;
    const DBusMenuLayoutItem root = ExportMenu(sample.menu).root;

    // A depth of -1 sets no limit.
    const DBusMenuLayoutItem labels = desktop::qt::LayoutView(root, -1, {"label"});
    ASSERT_EQ(labels.children.size(), 5);
    EXPECT_EQ(labels.children[0].properties, Props({{"label", "_Letter"}}));
    // The third child is the separator, which has no label, so nothing is left of its properties.
    EXPECT_TRUE(labels.children[2].properties.isEmpty());

    // Depth 0 gives the root alone, depth 1 its direct children too.
    EXPECT_TRUE(desktop::qt::LayoutView(root, 0, {}).children.isEmpty());
    EXPECT_EQ(desktop::qt::LayoutView(root, 1, {}).children.size(), 5);
}

// An exporter over the sample menu that records what it hands on.
class ExporterTest : public testing::Test {
protected:
    SampleMenu sample;
    std::vector<int> chosen;
    // Both callbacks reach into the fixture, so this member stands after sample and chosen: it is
    // built last and destroyed first.
    DBusMenuExporter exporter{[this] { return ExportMenu(sample.menu); },
                              [this](int index) { chosen.push_back(index); }};
};

TEST_F(ExporterTest, AboutToShowTellsWhetherTheMenuChangedSinceItWasLastBuilt) {
    // Nothing has been built yet, so the first call counts as a change.
    EXPECT_TRUE(exporter.AboutToShow(0));
    EXPECT_FALSE(exporter.AboutToShow(0));
    // Moving the bullet from item 5 to item 1 leaves captions and count alone; a change of state
    // must be enough.
    sample.menu.Item(1).SetRadioChecked(true);
    sample.menu.Item(5).SetRadioChecked(false);
    EXPECT_TRUE(exporter.AboutToShow(0));
    EXPECT_FALSE(exporter.AboutToShow(3));
}

// A host about to draw the menu is told to the owner first, and only then is
// the menu built for it; a layout fetched at another time tells nothing.
TEST_F(ExporterTest, TellsWhenAHostIsAboutToDrawTheMenuBeforeBuildingIt) {
    std::vector<std::string> steps;
    // A separate exporter, because the fixture's own build callback leaves no trace of when it
    // ran.
    DBusMenuExporter told{[&] {
                              steps.push_back("build");
                              return ExportMenu(sample.menu);
                          },
                          [](int) {}};
    told.OnOpening([&] { steps.push_back("opening"); });
    DBusMenuLayoutItem layout;
    told.Layout(0, -1, {}, layout);
    EXPECT_EQ(steps, (std::vector<std::string>{"build"}));
    // Id 3 is an item, not the root, so the menu as a whole is not about to be drawn and neither
    // callback runs.
    told.AboutToShow(3);
    EXPECT_EQ(steps, (std::vector<std::string>{"build"}));
    told.AboutToShow(0);
    EXPECT_EQ(steps, (std::vector<std::string>{"build", "opening", "build"}));
}

TEST_F(ExporterTest, GetLayoutBuildsAfreshAndCountsRevisions) {
    DBusMenuLayoutItem layout;
    const uint first = exporter.Layout(0, -1, {}, layout);
    EXPECT_EQ(layout.children.size(), 5);
    // Building an equal menu again keeps the revision.
    EXPECT_EQ(exporter.Layout(0, -1, {}, layout), first);

    sample.menu.CreateItem(7, "New");
    const uint second = exporter.Layout(0, -1, {}, layout);
    EXPECT_GT(second, first);
    ASSERT_EQ(layout.children.size(), 6);
    EXPECT_EQ(layout.children[5].properties.value("label").toString(), "New");

    // The old layout used ids 1 to 5. The fourth item is still "Tom & Jerry", but under a new id
    // above those.
    const int renumbered = layout.children[3].id;
    EXPECT_GT(renumbered, 5) << "an id of the old layout used again";
    // An item's id as the parent gives the layout from that item down. The menu is unchanged since
    // the last call, so the id still holds.
    exporter.Layout(renumbered, -1, {}, layout);
    EXPECT_EQ(layout.id, renumbered);
    EXPECT_EQ(layout.properties.value("label").toString(), "Tom & Jerry");
}

// A host that updates items by id must never see an id change its kind.
TEST_F(ExporterTest, AChangedMenuGetsNewIdsAndClicksFollowThem) {
    DBusMenuLayoutItem before;
    exporter.Layout(0, -1, {}, before);
    sample.menu.RemoveItem(1);
    DBusMenuLayoutItem after;
    exporter.Layout(0, -1, {}, after);
    // Compares each old id with each new one, since an item that merely moved up must not take
    // over its neighbour's id.
    for (const DBusMenuLayoutItem& old : before.children) {
        for (const DBusMenuLayoutItem& fresh : after.children) {
            EXPECT_NE(old.id, fresh.id);
        }
    }
    // Both ids stood for "Memo", index 2. The click on the outdated id is dropped, so 2 is
    // recorded once, not twice.
    exporter.Event(before.children[1].id, "clicked");
    exporter.Event(after.children[0].id, "clicked");
    EXPECT_EQ(chosen, (std::vector<int>{2}));
}

TEST_F(ExporterTest, ClickedEventsHandOnTheItemIndexOfTheLastExportedMenu) {
    DBusMenuLayoutItem layout;
    exporter.Layout(0, -1, {}, layout);
    // Id 4 leads to index 5 and id 1 to index 1. The hover and the unknown id 42 between them
    // leave no entry.
    exporter.Event(4, "clicked");
    exporter.Event(1, "hovered");
    exporter.Event(42, "clicked");
    exporter.Event(1, "clicked");
    EXPECT_EQ(chosen, (std::vector<int>{5, 1}));
}

TEST_F(ExporterTest, RefreshSignalsOnlyAChange) {
    QSignalSpy updates(&exporter, &DBusMenuExporter::LayoutUpdated);
    // The first refresh signals because no menu has been exported before it.
    exporter.Refresh();
    ASSERT_EQ(updates.size(), 1);
    exporter.Refresh();
    EXPECT_EQ(updates.size(), 1);
    sample.menu.Item(2).SetCaption("Memo 2");
    exporter.Refresh();
    ASSERT_EQ(updates.size(), 2);
    // The signal carries the new revision and the id of the changed parent; 0, the root, covers
    // the whole menu.
    EXPECT_EQ(updates.at(1).at(0).toUInt(), exporter.Revision());
    EXPECT_EQ(updates.at(1).at(1).toInt(), 0);
}

TEST_F(ExporterTest, GroupPropertiesAnswerForKnownIdsOnly) {
    // Fills the exporter with a menu first, so that ids 1 to 5 are known.
    exporter.Refresh();
    const desktop::qt::DBusMenuItemList items = exporter.GroupProperties({2, 99}, {"enabled"});
    // The unknown id 99 is left out of the answer rather than returned with empty properties.
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0].id, 2);
    EXPECT_EQ(items[0].properties, Props({{"enabled", false}}));
    // An empty list of ids asks for all five items; the root is not among them.
    EXPECT_EQ(exporter.GroupProperties({}, {}).size(), 5);
    EXPECT_EQ(exporter.Property(1, "label").variant().toString(), "_Letter");
}

}  // namespace
}  // namespace qt_tests
