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
        EXPECT_EQ(Files::TempFolder(), folder.Path() + "/") << value;
    }
}

TEST(TempFolderTest, FallsBackToTmpWhenTmpdirIsNoUsableFolder) {
    TempDir folder;
    posix_test::WriteFile(folder / "file", "");
    // A relative folder would name another one once the clean-up has made
    // the temporary folder the current folder.
    for (const std::optional<std::string>& value :
         {std::optional<std::string>(), std::optional<std::string>(""),
          std::optional<std::string>(folder / "missing"),
          std::optional<std::string>(folder / "file"),
          std::optional<std::string>("relative/folder")}) {
        const ScopedEnv tmpdir("TMPDIR", value);
        EXPECT_EQ(Files::TempFolder(), "/tmp/") << value.value_or("(unset)");
    }
}

}  // namespace
