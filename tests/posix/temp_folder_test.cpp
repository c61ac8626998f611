#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "desktop/posix/posix_files.h"
#include "posix_fixtures.h"

namespace {

using posix::Files;
using posix_test::ScopedEnv;
using posix_test::TempDir;

TEST(TempFolderTest, TakesTmpdirWhenItIsAnExistingFolder) {
    TempDir folder;
    for (const std::string& value : {folder.Path(), folder.Path() + "/"}) {
        const ScopedEnv tmpdir("TMPDIR", value);
        EXPECT_EQ(Files().TempFolder(), folder.Path() + "/") << value;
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
    TempDir folder;
    posix_test::WriteFile(folder / "file", "");
    for (const std::string& value : {folder / "missing", folder / "file",
                                     std::string("relative/folder"), std::string("tmp")}) {
        const ScopedEnv tmpdir("TMPDIR", value);
        EXPECT_EQ(Files().TempFolder(), std::nullopt) << value;
    }
}

}  // namespace
