// Typed paths made absolute against the current folder.
#include <gtest/gtest.h>

#include "config/absolute_path.h"
#include "tests/support/case_names.h"
#include "tests/support/native_path.h"

namespace config_testing {
namespace {

using testsupport::NativePath;

// One row of the table: a current folder, what the user typed, and the path that must come out. An
// empty currentFolder stands for a folder that is not known.
struct PathCase {
    const char* title;
    std::string currentFolder;
    std::string typed;
    std::string expected;
};

// GoogleTest finds this printer by argument-dependent lookup, so it has to stay in the namespace
// of PathCase. A failure then shows the title instead of the raw bytes of the struct.
void PrintTo(const PathCase& c, std::ostream* out) {
    *out << c.title;
}

// The fixture shares its name with the function under test. Inside the test body the plain name
// means this class, so the call there needs its config:: qualifier.
class AbsolutePath : public ::testing::TestWithParam<PathCase> {};

TEST_P(AbsolutePath, JoinsRelativePathsToTheCurrentFolder) {
    const PathCase& c = GetParam();
    // The folder goes first and the typed text second; both are strings, so a swap would still
    // compile. From "/home/ann", the typed "../bob/sig.txt" climbs to "/home" and comes out as
    // "/home/bob/sig.txt".
    EXPECT_EQ(config::AbsolutePath(c.currentFolder, c.typed), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Paths, AbsolutePath,
                         ::testing::Values(PathCase{.title = "NameInTheCurrentFolder",
                                                    .currentFolder = NativePath("/home/ann"),
                                                    .typed = "sig.txt",
                                                    .expected = NativePath("/home/ann/sig.txt")},
                                           PathCase{.title = "DotStepsResolved",
                                                    .currentFolder = NativePath("/home/ann"),
                                                    .typed = NativePath("./texts/../sig.txt"),
                                                    .expected = NativePath("/home/ann/sig.txt")},
                                           PathCase{.title = "ParentFolder",
                                                    .currentFolder = NativePath("/home/ann"),
                                                    .typed = NativePath("../bob/sig.txt"),
                                                    .expected = NativePath("/home/bob/sig.txt")},
                                           PathCase{.title = "InTheRootFolder",
                                                    .currentFolder = NativePath("/"),
                                                    .typed = "sig.txt",
                                                    .expected = NativePath("/sig.txt")},
                                           PathCase{
                                               .title = "Utf8Name",
                                               .currentFolder = NativePath("/home/ann"),
                                               .typed = "caf\u00e9.txt",
                                               .expected = NativePath("/home/ann/caf\u00e9.txt")},
                                           PathCase{.title = "RootedPathAsTyped",
                                                    .currentFolder = NativePath("/home/ann"),
                                                    .typed = NativePath("/etc/./motd"),
                                                    .expected = NativePath("/etc/./motd")},
                                           PathCase{.title = "EmptyPathStaysEmpty",
                                                    .currentFolder = NativePath("/home/ann"),
                                                    .typed = "",
                                                    .expected = ""},
                                           PathCase{.title = "UnknownCurrentFolder",
                                                    .currentFolder = "",
                                                    .typed = "sig.txt",
                                                    .expected = "sig.txt"}),
                         testsupport::NameFrom<&PathCase::title>{});

}  // namespace
}  // namespace config_testing
