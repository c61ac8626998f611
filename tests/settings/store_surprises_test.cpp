// What the user did to the store's file stands: a file made read-only
// is refused, not replaced; a link is written through, also to a file that
// does not exist yet.

#include <gtest/gtest.h>

#include "tests/support/case_names.h"

#include <filesystem>
#include <string>

#include "settings/settings_store.h"
#include "tests/settings/system_error_text.h"
#include "tests/settings/temp_folder.h"
#include "tests/support/write_reason.h"

namespace settings {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::WriteBytes;
using testsupport::ScratchFolder;

const std::string kOldContent = "[Text1]\nName=old\n";

// A mode to give the file and whether Save must then refuse it. In the cases below the owner's
// write bit alone decides.
struct FileMode {
    const char* what;
    fs::perms mode;
    bool refused;
};

// The cases of the tables here print as their `what` text.
using testsupport::PrintTo;

class FileModes : public ::testing::TestWithParam<FileMode> {
protected:
    // Runs before the members are destroyed, so the file is writable again by the time the folder
    // goes.
    void TearDown() override {
        fs::permissions(store.File(), fs::perms::owner_read | fs::perms::owner_write);
    }

    // Must stay above the store, whose initializer uses it: members are initialized in the order
    // of their declaration.
    ScratchFolder folder;
    SettingsStore store{folder / "settings.ini"};
};

TEST_P(FileModes, ReadOnlyFileIsRefusedAndKept) {
    const FileMode& c = GetParam();
    WriteBytes(store.File(), kOldContent);
    // Set only after the content is written, because a read-only file could not be opened for
    // writing.
    fs::permissions(store.File(), c.mode);
    // Read back instead of taken from the case, since a system may not keep every bit it was asked
    // for; Windows knows little more than read-only or not.
    const fs::perms mode_before = fs::status(store.File()).permissions();

    const WriteResult result = store.Save("Text1", "Name", "new");
    EXPECT_EQ(!result, c.refused) << testsupport::ReasonOf(result);
    // Every mode lets the owner read, so the content can be checked after a refusal as well.
    EXPECT_EQ(store.Read("Text1", "Name"), c.refused ? "old" : "new");
    if (c.refused) {
#ifdef _WIN32
        // On Windows only the second argument counts, so the POSIX code can be 0.
        const std::string refusal = testing::SystemErrorText(0, 5);  // "Access is denied"
#else
        const std::string refusal = "the file is read-only";
#endif
        // Searched for rather than compared whole, so the reason may hold more words around the
        // refusal.
        EXPECT_NE(testsupport::ReasonOf(result).find(refusal), std::string::npos)
            << testsupport::ReasonOf(result);
        EXPECT_EQ(ReadBytes(store.File()), kOldContent);
        EXPECT_EQ(fs::status(store.File()).permissions(), mode_before);
        // A refused save must not leave a temporary file beside the settings.
        EXPECT_FALSE(fs::exists(folder / "settings.ini.tmp"));
    }
}

constexpr fs::perms kRead = fs::perms::owner_read;
constexpr fs::perms kWrite = fs::perms::owner_write;

// In "only the others may write" the group and others have write bits and the owner has none, so a
// check for just any write bit would let it through. The last two cases must succeed, which shows
// that the test does not simply refuse everything.
INSTANTIATE_TEST_SUITE_P(
    Modes, FileModes,
    ::testing::Values(FileMode{"owner may only read", kRead, true},
                      FileMode{"everyone may only read",
                               kRead | fs::perms::group_read | fs::perms::others_read, true},
                      FileMode{"read and execute", kRead | fs::perms::owner_exec, true},
                      FileMode{"only the others may write",
                               kRead | fs::perms::group_write | fs::perms::others_write, true},
                      FileMode{"owner may write", kRead | kWrite, false},
                      FileMode{"others may read", kRead | kWrite | fs::perms::others_read, false}),
    testsupport::NameFromWhat{});

#ifndef _WIN32
// Links as a user keeps them: with the other dotfiles, maybe not written yet.
struct LinkLayout {
    const char* what;
    // A leading slash means a path below the scratch folder, which the test puts in front; any
    // other text goes into the link as it stands.
    std::string link_to;  // where settings.ini points, from the folder
    std::string file;     // the file that holds the settings, from the folder
    bool file_exists;
    // Whether Save must succeed.
    bool written;
};

class LinkLayouts : public ::testing::TestWithParam<LinkLayout> {
protected:
    // The link will lie two folders deep, in config/clipmaven, so "../../" in a case leads back to
    // the scratch folder. The link second.ini points to clipmaven.ini beside itself in dotfiles,
    // whether or not that file exists.
    void SetUp() override {
        fs::create_directories(folder / "config" / "clipmaven");
        fs::create_directories(folder / "dotfiles");
        // For a chain of two links, and a file where a folder would be.
        fs::create_symlink("clipmaven.ini", folder / "dotfiles" / "second.ini");
        WriteBytes(folder / "dotfiles" / "plain", "not a folder");
    }

    ScratchFolder folder;
    fs::path link = folder / "config" / "clipmaven" / "settings.ini";
};

TEST_P(LinkLayouts, SaveWritesThroughTheLinkAndKeepsIt) {
    const LinkLayout& c = GetParam();
    const fs::path file = folder / c.file;
    if (c.file_exists) {
        WriteBytes(file, kOldContent);
    }
    // The system resolves a relative target from the folder that holds the link, not from the
    // current folder. An absolute one needs the scratch folder's path, which is known only when
    // the test runs.
    fs::create_symlink(c.link_to.starts_with("/") ? folder.Path().string() + c.link_to : c.link_to,
                       link);
    SettingsStore store(link);

    const WriteResult result = store.Save("Count", "Number", "1");
    EXPECT_EQ(bool(result), c.written) << testsupport::ReasonOf(result);
    // is_symlink looks at the link itself, so it also holds for a link to nothing or to itself. It
    // would fail if Save had put a regular file in the link's place.
    EXPECT_TRUE(fs::is_symlink(link)) << "the link was replaced";
    if (c.written) {
        // A section that is not there yet goes after the old content with no blank line between:
        // "[Text1]\nName=old\n[Count]\nNumber=1\n" if the file existed, only the last two lines if
        // not.
        EXPECT_EQ(ReadBytes(file), (c.file_exists ? kOldContent : "") + "[Count]\nNumber=1\n");
        EXPECT_EQ(store.Read("Count", "Number"), "1");
    } else {
        EXPECT_FALSE(testsupport::ReasonOf(result).empty());
        EXPECT_FALSE(fs::exists(file));
    }
}

// Missing folders on the way to the target have to be made: "dotfiles/more/clipmaven.ini" counts
// from config/clipmaven, so both folders are created there and not in the dotfiles folder of
// SetUp. Two cases cannot be written: a path that leads through the regular file "plain", and a
// link to itself, which has no file at its end, so its case names other.ini as a file that must
// not appear.
INSTANTIATE_TEST_SUITE_P(
    Layouts, LinkLayouts,
    ::testing::Values(LinkLayout{.what = "relative link to a file",
                                 .link_to = "../../dotfiles/clipmaven.ini",
                                 .file = "dotfiles/clipmaven.ini",
                                 .file_exists = true,
                                 .written = true},
                      LinkLayout{.what = "relative link to a file not made yet",
                                 .link_to = "../../dotfiles/clipmaven.ini",
                                 .file = "dotfiles/clipmaven.ini",
                                 .file_exists = false,
                                 .written = true},
                      LinkLayout{.what = "link beside it, not made yet",
                                 .link_to = "clipmaven.ini",
                                 .file = "config/clipmaven/clipmaven.ini",
                                 .file_exists = false,
                                 .written = true},
                      LinkLayout{.what = "absolute link to a file not made yet",
                                 .link_to = "/dotfiles/clipmaven.ini",
                                 .file = "dotfiles/clipmaven.ini",
                                 .file_exists = false,
                                 .written = true},
                      LinkLayout{.what = "link to a link to a file not made yet",
                                 .link_to = "../../dotfiles/second.ini",
                                 .file = "dotfiles/clipmaven.ini",
                                 .file_exists = false,
                                 .written = true},
                      LinkLayout{.what = "link into a folder that does not exist",
                                 .link_to = "../../missing/clipmaven.ini",
                                 .file = "missing/clipmaven.ini",
                                 .file_exists = false,
                                 .written = true},
                      LinkLayout{.what = "link into folders that do not exist",
                                 .link_to = "dotfiles/more/clipmaven.ini",
                                 .file = "config/clipmaven/dotfiles/more/clipmaven.ini",
                                 .file_exists = false,
                                 .written = true},
                      LinkLayout{.what = "link through a regular file",
                                 .link_to = "../../dotfiles/plain/clipmaven.ini",
                                 .file = "dotfiles/plain/clipmaven.ini",
                                 .file_exists = false,
                                 .written = false},
                      LinkLayout{.what = "link to itself",
                                 .link_to = "settings.ini",
                                 .file = "config/clipmaven/other.ini",
                                 .file_exists = false,
                                 .written = false}),
    testsupport::NameFromWhat{});

// Does not use the LinkLayouts fixture, so it makes its own folder and a link to a file that is
// not there.
TEST(LinkLayouts, DeleteThroughALinkToNothingMakesNoFile) {
    ScratchFolder folder;
    fs::create_symlink("dotfiles/clipmaven.ini", folder / "settings.ini");
    // With this folder in place a file could be created through the link, so its absence below
    // means that the delete wrote nothing.
    fs::create_directory(folder / "dotfiles");
    SettingsStore store(folder / "settings.ini");
    // Deleting from a file that does not exist counts as success, as there is nothing to remove.
    ASSERT_TRUE(store.DeleteSection("Text1"));
    EXPECT_FALSE(fs::exists(folder / "dotfiles" / "clipmaven.ini"));
    EXPECT_TRUE(fs::is_symlink(folder / "settings.ini"));
}
#endif

}  // namespace
}  // namespace settings
