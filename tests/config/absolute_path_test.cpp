// Typed paths made absolute against the current folder.
#include <gtest/gtest.h>

#include "config/absolute_path.h"
#include "tests/support/native_path.h"

namespace config_testing {
namespace {

using test_support::NativePath;

struct PathCase {
    const char* title;
    std::string currentFolder;
    std::string typed;
    std::string expected;
};

void PrintTo(const PathCase& c, std::ostream* out) {
    *out << c.title;
}

class AbsolutePath : public ::testing::TestWithParam<PathCase> {};

TEST_P(AbsolutePath, JoinsRelativePathsToTheCurrentFolder) {
    const PathCase& c = GetParam();
    EXPECT_EQ(config::AbsolutePath(c.currentFolder, c.typed), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, AbsolutePath,
    ::testing::Values(PathCase{"NameInTheCurrentFolder", NativePath("/home/ann"), "sig.txt",
                               NativePath("/home/ann/sig.txt")},
                      PathCase{"DotStepsResolved", NativePath("/home/ann"),
                               NativePath("./texts/../sig.txt"), NativePath("/home/ann/sig.txt")},
                      PathCase{"ParentFolder", NativePath("/home/ann"),
                               NativePath("../bob/sig.txt"), NativePath("/home/bob/sig.txt")},
                      PathCase{"InTheRootFolder", NativePath("/"), "sig.txt",
                               NativePath("/sig.txt")},
                      PathCase{"Utf8Name", NativePath("/home/ann"), "caf\u00e9.txt",
                               NativePath("/home/ann/caf\u00e9.txt")},
                      PathCase{"RootedPathAsTyped", NativePath("/home/ann"),
                               NativePath("/etc/./motd"), NativePath("/etc/./motd")},
                      PathCase{"EmptyPathStaysEmpty", NativePath("/home/ann"), "", ""},
                      PathCase{"UnknownCurrentFolder", "", "sig.txt", "sig.txt"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.title); });

}  // namespace
}  // namespace config_testing
