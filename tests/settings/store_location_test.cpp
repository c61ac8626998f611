#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "settings/settings_store.h"
#include "tests/settings/temp_folder.h"
#include "tests/support/case_names.h"
#include "tests/support/write_reason.h"

namespace settings {
namespace {

using testsupport::ScratchFolder;

// Sets or unsets an environment variable for the length of a test.
class ScopedEnvironment {
public:
    // The old value is copied before the change, since setenv may alter the text that getenv
    // returned. Passing nullopt unsets the variable, while an empty text sets it to nothing.
    ScopedEnvironment(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    // Restores exactly the earlier state, including that the variable was not set at all.
    ~ScopedEnvironment() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    // Not a copy: the name must outlive the guard.
    const char* name_;
    std::optional<std::string> old_;
};

mode_t ModeOf(const std::filesystem::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    // The mask drops the file type and keeps the permission bits with setuid, setgid and sticky:
    // 0100600 for a plain file becomes 0600. If stat fails, the zeroed struct makes this 0,
    // besides the failure already recorded.
    return info.st_mode & 07777;
}

struct ConfigHomeCase {
    const char* what;
    std::optional<std::string> xdg_config_home;
    // May be true only in a row that has a value, because the test then dereferences it.
    bool xdg_used;
};

// The cases of the tables here print as their `what` text.
using testsupport::PrintTo;

class ConfigHome : public ::testing::TestWithParam<ConfigHomeCase> {};

TEST_P(ConfigHome, ChoosesTheFolderByTheXdgRules) {
    const ConfigHomeCase& c = GetParam();
    ScratchFolder home;
    ScopedEnvironment home_variable("HOME", home.Path().string());
    ScopedEnvironment xdg_variable("XDG_CONFIG_HOME", c.xdg_config_home);
    // The value /srv/config gives /srv/config/clipmaven/settings.ini, and a trailing slash gives
    // the same, as joining paths adds no second one. Nothing is created there; the test only asks
    // for the path.
    const std::filesystem::path expected =
        (c.xdg_used ? std::filesystem::path(*c.xdg_config_home) : home / ".config") / "clipmaven" /
        "settings.ini";
    EXPECT_EQ(SettingsStore::DefaultLocation(), expected);
    EXPECT_EQ(SettingsStore().File(), expected);
}

INSTANTIATE_TEST_SUITE_P(Variables, ConfigHome,
                         ::testing::Values(ConfigHomeCase{"absolute", "/srv/config", true},
                                           ConfigHomeCase{"absolute_with_slash", "/srv/config/",
                                                          true},
                                           ConfigHomeCase{"unset", std::nullopt, false},
                                           ConfigHomeCase{"empty", "", false},
                                           ConfigHomeCase{"relative", "config", false},
                                           ConfigHomeCase{"dot_relative", "./config", false}),
                         testsupport::NameFromWhat{});

// The user's home folder as the user database has it.
std::optional<std::filesystem::path> DatabaseHome() {
    // getpwuid_r puts the texts of the entry in this buffer, so the buffer must live until pw_dir
    // has been copied.
    std::vector<char> buffer(1 << 16);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry is not an error to getpwuid_r: it returns 0 and leaves the result
    // null, hence the two checks.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
        found == nullptr) {
        return std::nullopt;
    }
    // The path takes a copy, as pw_dir points into the local buffer.
    return std::filesystem::path(found->pw_dir);
}

struct HomeCase {
    const char* what;
    std::optional<std::string> home;
    std::optional<std::string> xdg_config_home;
};

class HomeFromUserDatabase : public ::testing::TestWithParam<HomeCase> {};

TEST_P(HomeFromUserDatabase, StandsInForAHomeVariableThatIsNoAbsolutePath) {
    const HomeCase& c = GetParam();
    const auto database_home = DatabaseHome();
    // Some systems run programs under a user number with no entry; there is then no home to
    // compare with.
    if (!database_home) {
        GTEST_SKIP() << "the user database has no entry for this user";
    }
    ScopedEnvironment home_variable("HOME", c.home);
    ScopedEnvironment xdg_variable("XDG_CONFIG_HOME", c.xdg_config_home);
    const std::filesystem::path location = SettingsStore::DefaultLocation();
    EXPECT_TRUE(location.is_absolute()) << location;
    EXPECT_EQ(location, *database_home / ".config" / "clipmaven" / "settings.ini");
}

INSTANTIATE_TEST_SUITE_P(Variables, HomeFromUserDatabase,
                         ::testing::Values(HomeCase{"unset", std::nullopt, std::nullopt},
                                           HomeCase{"empty", "", std::nullopt},
                                           HomeCase{"relative", "home", ""},
                                           HomeCase{"dot", ".", "config"}),
                         testsupport::NameFromWhat{});

TEST(DefaultStore, FirstSaveCreatesTheFoldersAndTheFile) {
    ScratchFolder home;
    ScopedEnvironment home_variable("HOME", home.Path().string());
    ScopedEnvironment xdg_variable("XDG_CONFIG_HOME", std::nullopt);
    SettingsStore store;
    EXPECT_EQ(store.Read("Count", "Number", "none"), "none");
    EXPECT_FALSE(std::filesystem::exists(home / ".config")) << "a read must create nothing";

    ASSERT_TRUE(store.Save("Count", "Number", "0"));
    EXPECT_TRUE(std::filesystem::is_regular_file(home / ".config" / "clipmaven" / "settings.ini"));
    // A second default store, made afresh, must arrive at the same file.
    EXPECT_EQ(SettingsStore().Read("Count", "Number"), "0");
}

class PrivateModes : public ::testing::TestWithParam<mode_t> {};

// The umask belongs to the whole process, so it is put back before the first check: ASSERT_TRUE
// leaves the test at once on failure and would otherwise pass a strange umask on to later tests.
TEST_P(PrivateModes, FolderIs0700AndFileIs0600WhateverTheUmask) {
    ScratchFolder folder;
    const mode_t old_umask = ::umask(GetParam());
    SettingsStore store(folder / "a" / "clipmaven" / "settings.ini");
    const WriteResult result = store.Save("Count", "Number", "1");
    ::umask(old_umask);
    ASSERT_TRUE(result) << testsupport::ReasonOf(result);
    // The folder on the way is made by the store too, and must be just as private as the last one.
    EXPECT_EQ(ModeOf(folder / "a"), 0700u);
    EXPECT_EQ(ModeOf(folder / "a" / "clipmaven"), 0700u);
    EXPECT_EQ(ModeOf(store.File()), 0600u);
    EXPECT_EQ(ModeOf(folder / "a" / "clipmaven" / "settings.ini.lock"), 0600u);
}

// Umask 0 takes nothing away, so modes left to the defaults would show. Umask 0277 takes away even
// the owner's write bit: asking for 0700 at creation would yield 0500, and 0600 would yield 0400,
// so the modes must be set regardless of it.
INSTANTIATE_TEST_SUITE_P(Umasks, PrivateModes, ::testing::Values(0, 022, 077, 0277),
                         [](const auto& caseInfo) {
                             // The number is printed in decimal, so 022 appears as Umask18 and
                             // 0277 as Umask191.
                             return "Umask" + std::to_string(caseInfo.param);
                         });

TEST(PrivateModes, ReplacedFileIsMadePrivate) {
    ScratchFolder folder;
    SettingsStore store(folder / "settings.ini");
    testing::WriteBytes(store.File(), "[S]\nK=1\n");
    // Set outright, so that the starting mode does not hang on the umask of the test run.
    ASSERT_EQ(::chmod(store.File().c_str(), 0644), 0);
    ASSERT_TRUE(store.Save("S", "K", "2"));
    // The save does not carry over the wider mode of the file it replaces.
    EXPECT_EQ(ModeOf(store.File()), 0600u);
}

TEST(SymbolicLink, SaveWritesThroughTheLinkAndKeepsIt) {
    ScratchFolder folder;
    std::filesystem::create_directory(folder / "dotfiles");
    testing::WriteBytes(folder / "dotfiles" / "clipmaven.ini", "[S]\nK=1\n");
    std::filesystem::create_symlink(folder / "dotfiles" / "clipmaven.ini", folder / "settings.ini");
    SettingsStore store(folder / "settings.ini");
    ASSERT_TRUE(store.Save("S", "K", "2"));
    // A rename onto the link itself would turn it into a plain file and leave the target at K=1;
    // this check and the next catch the two halves of that.
    EXPECT_TRUE(std::filesystem::is_symlink(store.File()));
    EXPECT_EQ(testing::ReadBytes(folder / "dotfiles" / "clipmaven.ini"), "[S]\nK=2\n");
}

}  // namespace
}  // namespace settings
