// One table of names in their order, run by the Linux and the Windows build
// alike: both must sort every script the same way.
#include "ui/name_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "ui/name_folding.h"

namespace {

struct Entry {
    std::string name;
    std::string path;
};

// Each name sorts before the next: letter case and accents count only when
// the names are otherwise equal, and then the exact name decides.
const std::vector<std::string> kOrdered = {
    "Alpha",
    "alpha",
    "Ärger",
    "a|b",
    "Beta",
    "Beta ",
    "Betaa",
    "Delta",
    "\xc3\xa9"
    "clair",  // éclair, precomposed
    "\xc3\x89"
    "dith",  // Édith
    "E\xcc\x81"
    "mile",  // Émile, E and a combining acute
    "\xc3\x89"
    "mile",  // Émile, precomposed
    "\xc3\xa9"
    "mile",  // émile
    "nandu",
    "\xc3\x91"
    "and\xc3\xba",  // Ñandú
    "Oslo",
    "Zeta",
    "\xc3\x98"
    "resund",  // Øresund: Ø is a letter of its own
    "\xc5\x81\xc3\xb3"
    "d\xc5\xba",                                 // Łódź: so is Ł
    "\xce\xa9\xce\xbc\xce\xad\xce\xb3\xce\xb1",  // Ωμέγα
    "\xcf\x89\xce\xbc\xce\xb5\xce\xb3\xce\xb1",  // ωμεγα
    "\xd0\x81\xd0\xbb\xd0\xba\xd0\xb0",          // Ёлка
    "\xd0\xb5\xd0\xbb\xd0\xba\xd0\xb0",          // елка
};

TEST(NameOrder, TheTableIsInOrder) {
    for (std::size_t i = 0; i + 1 < kOrdered.size(); ++i) {
        EXPECT_LT(ui::CompareNames(kOrdered[i], kOrdered[i + 1]), 0)
            << kOrdered[i] << " before " << kOrdered[i + 1];
        EXPECT_GT(ui::CompareNames(kOrdered[i + 1], kOrdered[i]), 0)
            << kOrdered[i + 1] << " after " << kOrdered[i];
    }
}

TEST(NameOrder, SortingAnyShuffleGivesTheTable) {
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        std::vector<std::string> names = kOrdered;
        std::shuffle(names.begin(), names.end(), random);
        std::sort(names.begin(), names.end(),
                  [](const std::string& a, const std::string& b) { return ui::NameLess(a, b); });
        ASSERT_EQ(names, kOrdered);
    }
}

struct Twins {
    const char* a;
    const char* b;
};

// Names that are equal on the first level: the same letters whatever their
// case and accents.
const std::vector<Twins> kTwins = {
    {"\xc3\x89"
     "mile",
     "\xc3\xa9"
     "mile"},  // Émile, émile
    {"\xc3\x89"
     "MILE",
     "emile"},  // ÉMILE, emile
    {"E\xcc\x81"
     "mile",
     "\xc3\xa9"
     "mile"},  // decomposed and precomposed
    {"\xc3\x84"
     "rger",
     "arger"},  // Ärger
    {"\xce\xa9\xce\xbc\xce\xad\xce\xb3\xce\xb1", "\xcf\x89\xce\xbc\xce\xb5\xce\xb3\xce\xb1"},
    {"\xd0\x81\xd0\xbb\xd0\xba\xd0\xb0", "\xd0\xb5\xd0\xbb\xd0\xba\xd0\xb0"},
    {"Fran\xc3\xa7"
     "ois",
     "FRANCOIS"},  // François
};

TEST(NameOrder, TwinsAreEqualOnTheFirstLevel) {
    for (const Twins& twins : kTwins) {
        EXPECT_EQ(ui::FoldedForOrder(twins.a), ui::FoldedForOrder(twins.b))
            << twins.a << " and " << twins.b;
    }
    EXPECT_NE(ui::FoldedForOrder("\xc3\x98"
                                 "resund"),
              ui::FoldedForOrder("Oresund"));
}

TEST(NameOrder, BreaksTiesByExactNameThenPath) {
    EXPECT_LT(ui::CompareNames("Beta", "beta"), 0);
    EXPECT_LT(ui::CompareNames("Beta", "Beta", "/a", "/b"), 0);
    EXPECT_EQ(ui::CompareNames("Beta", "Beta", "/a", "/a"), 0);
    // The exact name decides before the path does.
    EXPECT_LT(ui::CompareNames("Beta", "beta", "/z", "/a"), 0);
    EXPECT_LT(ui::CompareNames("\xc3\x89"
                               "mile",
                               "\xc3\xa9"
                               "mile",
                               "/z", "/a"),
              0);
}

TEST(NameOrder, IsTotalSoSortingIsDeterministic) {
    std::vector<Entry> entries{{"beta", "/2"},  {"Beta", "/9"}, {"Beta", "/1"},
                               {"alpha", "/x"}, {"BETA", "/0"}, {"\xc3\x84rger", "/u"}};
    std::vector<Entry> shuffled{entries.rbegin(), entries.rend()};
    auto less = [](const Entry& a, const Entry& b) {
        return ui::NameLess(a.name, b.name, a.path, b.path);
    };
    std::sort(entries.begin(), entries.end(), less);
    std::sort(shuffled.begin(), shuffled.end(), less);
    std::vector<std::string> order;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].name + entries[i].path, shuffled[i].name + shuffled[i].path);
        order.push_back(entries[i].name + entries[i].path);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"alpha/x", "\xc3\x84rger/u", "BETA/0", "Beta/1",
                                               "Beta/9", "beta/2"}));
}

}  // namespace
