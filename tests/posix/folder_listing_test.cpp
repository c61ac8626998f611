/*
 * Checks how Files lists a folder and tells files from folders. One fixture fills a scratch folder
 * with visible and hidden entries, links, a FIFO and names that differ only in case, and every
 * test asks about that same content. Listing and existence tests draw the line differently:
 * FileNames gives whatever is no folder, while FileExists accepts only visible regular files.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "desktop/posix/posix_files.h"
#include "posix_fixtures.h"

namespace {

using posix::Files;
using posix_test::MakeFolder;
using posix_test::WriteFile;
using testsupport::ScratchFolder;

class FolderListingTest : public ::testing::Test {
protected:
    void SetUp() override {
        MakeFolder(folder / "beta");
        MakeFolder(folder / "Alpha");
        MakeFolder(folder / "alpha");
        MakeFolder(folder / ".hidden");
        ASSERT_EQ(::symlink((folder / "beta").c_str(), (folder / "Gamma").c_str()), 0);
        WriteFile(folder / "zeta.txt", "");
        WriteFile(folder / "Eta.txt", "");
        WriteFile(folder / "eta.txt", "");
        WriteFile(folder / ".profile", "");
        ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0644), 0);
        // A link whose target is missing: FileNames lists it, but neither existence test accepts
        // it.
        ASSERT_EQ(::symlink((folder / "nowhere").c_str(), (folder / "dangling").c_str()), 0);
    }

    ScratchFolder folder{"clipmaven-list"};
};

TEST_F(FolderListingTest, SubfoldersAreFullPathsOfVisibleFoldersInNameOrder) {
    // The order ignores case first, and the capital letter wins a tie. By plain byte values Gamma
    // would come before alpha. Gamma is here because it links to a folder.
    const std::vector<std::string> expected{folder / "Alpha", folder / "alpha", folder / "beta",
                                            folder / "Gamma"};
    EXPECT_EQ(Files().Subfolders(folder.Path()), expected);
    // The trailing slash must not turn up twice in the full paths.
    EXPECT_EQ(Files().Subfolders(folder.Path().string() + "/"), expected);
}

TEST_F(FolderListingTest, FileNamesAreTheVisibleEntriesThatAreNoFolders) {
    // Gamma is missing here, as it already counts as a folder.
    EXPECT_EQ(Files().FileNames(folder.Path()),
              (std::vector<std::string>{"dangling", "Eta.txt", "eta.txt", "pipe", "zeta.txt"}));
}

TEST_F(FolderListingTest, MissingFolderOrFileInsteadOfFolderListsNothing) {
    // A path that cannot be listed gives an empty result, just as an empty folder would.
    for (const std::string& path :
         std::vector<std::string>{folder / "missing", folder / "zeta.txt", std::string()}) {
        EXPECT_TRUE(Files().Subfolders(path).empty()) << path;
        EXPECT_TRUE(Files().FileNames(path).empty()) << path;
    }
}

TEST_F(FolderListingTest, ExistenceTestsTellFilesFromFolders) {
    struct Case {
        std::string path;
        bool file;
        bool folder;
    };
    // Links are followed: Gamma is a folder through its target. The FIFO and /dev/null exist but
    // are neither a regular file nor a folder.
    for (const Case& entry : {
             Case{.path = folder / "zeta.txt", .file = true, .folder = false},
             Case{.path = folder / ".profile", .file = false, .folder = false},  // hidden
             Case{.path = folder / "beta", .file = false, .folder = true},
             Case{.path = folder / "Gamma", .file = false, .folder = true},
             Case{.path = folder / "pipe", .file = false, .folder = false},
             Case{.path = folder / "dangling", .file = false, .folder = false},
             Case{.path = folder / "missing", .file = false, .folder = false},
             Case{.path = "/dev/null", .file = false, .folder = false},
             Case{.path = "", .file = false, .folder = false},
         }) {
        EXPECT_EQ(Files().FileExists(entry.path), entry.file) << entry.path;
        EXPECT_EQ(Files().FolderExists(entry.path), entry.folder) << entry.path;
    }
}

}  // namespace
