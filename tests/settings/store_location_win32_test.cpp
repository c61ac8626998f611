// The store on Windows: its place, and paths beyond the ANSI code page.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "settings/settings_store.h"
#include "tests/settings/temp_folder.h"

namespace settings {
namespace {

using testing::ReadBytes;
using testsupport::ScratchFolder;

TEST(DefaultStore, IsClipmavenSettingsIniInTheRoamingApplicationData) {
    const wchar_t* appData = ::_wgetenv(L"APPDATA");
    ASSERT_NE(appData, nullptr);
    const std::filesystem::path expected =
        std::filesystem::path(appData) / "Clipmaven" / "settings.ini";
    EXPECT_EQ(SettingsStore::DefaultLocation(), expected);
    EXPECT_EQ(SettingsStore().File(), expected);
}

// Names outside the ANSI code page reach the file system whole.
TEST(WidePaths, StoreInAFolderWithANonAsciiNameIsCreatedAndRead) {
    ScratchFolder folder;
    const std::filesystem::path place =
        folder.Path() / std::filesystem::path(u8"Zürich Ωμέγα 日本") / "settings.ini";
    SettingsStore store(place);
    ASSERT_TRUE(store.Save("Text1", "Name", "caf\xC3\xA9"));
    EXPECT_TRUE(std::filesystem::is_regular_file(place));
    EXPECT_EQ(ReadBytes(place), "[Text1]\nName=caf\xC3\xA9\n");
    EXPECT_EQ(SettingsStore(place).Read("Text1", "Name"), "caf\xC3\xA9");
}

}  // namespace
}  // namespace settings
