#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "desktop/posix/posix_files.h"
#include "posix_fixtures.h"

namespace {

using posix::Files;
using posix_test::ScopedEnv;
using testsupport::ScratchFolder;

TEST(TempFolderTest, TakesTmpdirWhenItIsAnExistingFolder) {
    ScratchFolder folder;
    const std::string path = folder.Path();
    for (const std::string& value : {path, path + "/"}) {
        const ScopedEnv tmpdir("TMPDIR", value);
        EXPECT_EQ(Files().TempFolder(), path + "/") << value;
    }
}

TEST(TempFolderTest, TakesTmpWhenTmpdirIsUnsetOrEmpty) {
    for (const std::optional<std::string>& value :
         {std::optional<std::string>(), std::optional<std::string>("")}) {
        const ScopedEnv tmpdir("TMPDIR", value);
        EXPECT_EQ(Files().TempFolder(), "/tmp/") << value.value_or("(unset)");
    }
}

// The folder the user named is not there: there is no temporary folder, and
// /tmp, which the user did not name, is not cleaned instead. A relative
// folder would name another one once the clean-up has changed the current
// folder.
TEST(TempFolderTest, NoneWhenTmpdirNamesNoUsableFolder) {
    ScratchFolder folder;
    posix_test::WriteFile(folder / "file", "");
    for (const std::string& value :
         std::vector<std::string>{folder / "missing", folder / "file", "relative/folder", "tmp"}) {
        const ScopedEnv tmpdir("TMPDIR", value);
        EXPECT_EQ(Files().TempFolder(), std::nullopt) << value;
    }
}

}  // namespace
