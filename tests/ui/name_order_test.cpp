#include "ui/name_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct Entry {
    std::string name;
    std::string path;
};

TEST(NameOrder, IgnoresLetterCaseFirst) {
    EXPECT_LT(ui::CompareNames("alpha", "Beta"), 0);
    EXPECT_LT(ui::CompareNames("Alpha", "beta"), 0);
    EXPECT_GT(ui::CompareNames("gamma", "Delta"), 0);
}

TEST(NameOrder, BreaksTiesByExactNameThenPath) {
    EXPECT_LT(ui::CompareNames("Beta", "beta"), 0);
    EXPECT_GT(ui::CompareNames("beta", "Beta"), 0);
    EXPECT_LT(ui::CompareNames("Beta", "Beta", "/a", "/b"), 0);
    EXPECT_EQ(ui::CompareNames("Beta", "Beta", "/a", "/a"), 0);
    // The exact name decides before the path does.
    EXPECT_LT(ui::CompareNames("Beta", "beta", "/z", "/a"), 0);
}

TEST(NameOrder, APrefixComesFirstAndTrailingBlanksCount) {
    EXPECT_LT(ui::CompareNames("Beta", "Beta "), 0);
    EXPECT_LT(ui::CompareNames("Beta ", "Betaa"), 0);
}

TEST(NameOrder, IsTotalSoSortingIsDeterministic) {
    std::vector<Entry> entries{{"beta", "/2"},  {"Beta", "/9"}, {"Beta", "/1"},
                               {"alpha", "/x"}, {"BETA", "/0"}, {"Ärger", "/u"}};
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
    EXPECT_EQ(order, (std::vector<std::string>{"alpha/x", "BETA/0", "Beta/1", "Beta/9", "beta/2",
                                               "Ärger/u"}));
}

}  // namespace
