/*
 * Checks the program folder and the current folder that Files reports against paths resolved by
 * the system. The tests that move the current folder hold a ScopedCurrentFolder, because that
 * folder belongs to the whole process and would otherwise carry over into later tests.
 */
#include <climits>
#include <cstdlib>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "desktop/posix/posix_files.h"
#include "posix_fixtures.h"

namespace {

using posix::Files;

// Resolves links, since the current folder is reported without them: a scratch folder reached
// through a link would otherwise compare unequal. realpath allocates the result with malloc, hence
// the free deleter. A path that does not resolve gives an empty string.
std::string RealPath(const std::string& path) {
    const std::unique_ptr<char, void (*)(void*)> resolved(::realpath(path.c_str(), nullptr),
                                                          &std::free);
    return resolved ? resolved.get() : "";
}

TEST(ProgramFolderTest, IsTheFolderOfTheTestProgram) {
    EXPECT_EQ(Files().ProgramFolder(), RealPath(CLIPMAVEN_TEST_PROGRAM_FOLDER));
}

TEST(CurrentFolderTest, FollowsSetCurrentFolder) {
    const posix_test::ScopedCurrentFolder restore;
    testsupport::ScratchFolder folder{"clipmaven cwd"};
    ASSERT_TRUE(Files().SetCurrentFolder(folder.Path()));
    EXPECT_EQ(Files().CurrentFolder(), RealPath(folder.Path()));
    ASSERT_TRUE(Files().SetCurrentFolder("/"));
    EXPECT_EQ(Files().CurrentFolder(), "/");
}

TEST(CurrentFolderTest, FailedChangeKeepsTheFolder) {
    const posix_test::ScopedCurrentFolder restore;
    testsupport::ScratchFolder folder;
    posix_test::WriteFile(folder / "file", "");
    ASSERT_TRUE(Files().SetCurrentFolder(folder.Path()));
    // A missing entry, a regular file and an empty path each have to be refused, and the folder
    // set before the loop has to survive every refusal.
    for (const std::string& target :
         std::vector<std::string>{folder / "missing", folder / "file", std::string()}) {
        EXPECT_FALSE(Files().SetCurrentFolder(target)) << target;
        EXPECT_EQ(Files().CurrentFolder(), RealPath(folder.Path())) << target;
    }
}

}  // namespace
