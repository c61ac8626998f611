// The start-up's clean-up: list the "*.tmp" files of the temporary folder and
// delete them, from the last to the first; and deleting a file by its path.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

#include "desktop/posix/posix_files.h"
#include "desktop/posix/unique_fd.h"
#include "posix_fixtures.h"

namespace {

using posix::Files;
using posix_test::Exists;
using posix_test::ReadBack;
using posix_test::WriteFile;
using testsupport::ScratchFolder;

// Fills a folder with one plain deletable file, a.tmp, and neighbours that each differ from it in
// one respect: read-only, another ending, hidden, a link, a folder, or held open by a child. The
// link points into a second folder, where a followed link would show as damage.
class CleanUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteFile(folder / "a.tmp", "a");
        WriteFile(folder / "b.tmp", "read-only", 0444);
        WriteFile(folder / "c.txt", "c");
        WriteFile(folder / ".d.tmp", "hidden");
        WriteFile(outside / "target.tmp", "outside");
        ASSERT_EQ(::symlink((outside / "target.tmp").c_str(), (folder / "e.tmp").c_str()), 0);
        posix_test::MakeFolder(folder / "f.tmp");
        WriteFile(folder / "g.tmp", "in use");
        // The holder starts after its file is written, and its constructor returns only once the
        // child has the file open.
        holder = std::make_unique<posix_test::ChildHoldingFile>(folder / "g.tmp");
    }

    // All names are listed before the first removal, so deleting does not disturb the listing.
    // Results of RemoveFile are ignored, since refusals are expected; the tests look at what is
    // left in the folder.
    void CleanUp() {
        const std::unique_ptr<ui::CleanableFolder> opened =
            Files().OpenCleanableFolder(folder.Path());
        ASSERT_NE(opened, nullptr);
        std::vector<std::string> names = opened->MatchingFiles("*.tmp");
        for (auto name = names.rbegin(); name != names.rend(); ++name) {
            opened->RemoveFile(*name);
        }
    }

    ScratchFolder folder{"clipmaven-cleanup"};
    ScratchFolder outside{"clipmaven-outside"};
    // Declared after the folders so that it is destroyed first: the child lets go of g.tmp before
    // the folders go away.
    std::unique_ptr<posix_test::ChildHoldingFile> holder;
};

// The read-only file and the one in use are still listed; they are refused only at removal. The
// hidden file, the link and the folder are dropped here already.
TEST_F(CleanUpTest, ListsOnlyRegularVisibleMatchingFiles) {
    EXPECT_EQ(Files::MatchingFiles(folder.Path(), "*.tmp"),
              (std::vector<std::string>{"a.tmp", "b.tmp", "g.tmp"}));
}

TEST_F(CleanUpTest, DeletesOnlyTheWritableFileNotInUse) {
    CleanUp();

    EXPECT_FALSE(Exists(folder / "a.tmp"));
    for (const char* kept : {"b.tmp", "c.txt", ".d.tmp", "e.tmp", "f.tmp", "g.tmp"}) {
        EXPECT_TRUE(Exists(folder / kept)) << kept;
    }
    EXPECT_EQ(ReadBack(outside / "target.tmp"), "outside");
}

// Here removal is asked for by path, without the listing. The hidden file can then be deleted,
// which shows that being hidden matters to the listing alone.
TEST_F(CleanUpTest, RefusesEachEntryThatIsNotDeletable) {
    struct Case {
        const char* name;
        bool removed;
    };
    for (const Case& entry :
         {Case{"b.tmp", false}, Case{".d.tmp", true}, Case{"e.tmp", false}, Case{"f.tmp", false},
          Case{"g.tmp", false}, Case{"missing", false}, Case{"a.tmp", true}}) {
        EXPECT_EQ(Files::RemoveFile(folder / entry.name), entry.removed) << entry.name;
        // An entry should remain exactly when it was refused and was there to begin with. The
        // std::string makes this a comparison of text; two plain literals would compare as
        // pointers.
        EXPECT_EQ(Exists(folder / entry.name),
                  !entry.removed && entry.name != std::string("missing"))
            << entry.name;
    }
    EXPECT_EQ(ReadBack(outside / "target.tmp"), "outside");
}

TEST_F(CleanUpTest, FileBecomesDeletableOnceNoProcessHoldsIt) {
    ASSERT_FALSE(Files::RemoveFile(folder / "g.tmp"));
    // Release waits for the child's end, so its descriptor is closed before the next attempt and
    // the result does not depend on timing.
    holder->Release();
    EXPECT_TRUE(Files::RemoveFile(folder / "g.tmp"));
    EXPECT_FALSE(Exists(folder / "g.tmp"));
}

// The check for use must count the caller's own descriptors as well, not just those of other
// processes.
TEST_F(CleanUpTest, FileHeldOpenByThisProcessIsInUseToo) {
    const posix::UniqueFd open(::open((folder / "a.tmp").c_str(), O_RDONLY | O_CLOEXEC));
    ASSERT_TRUE(open.Valid());
    EXPECT_FALSE(Files::RemoveFile(folder / "a.tmp"));
    EXPECT_TRUE(Exists(folder / "a.tmp"));
}

TEST_F(CleanUpTest, NameWithoutFolderIsTakenInTheCurrentFolder) {
    const posix_test::ScopedCurrentFolder restore;
    ASSERT_TRUE(Files().SetCurrentFolder(folder.Path()));
    EXPECT_TRUE(Files::RemoveFile("a.tmp"));
    EXPECT_FALSE(Exists(folder / "a.tmp"));
}

TEST(RemoveFileTest, PathsWithoutAFileNameAreRefused) {
    ScratchFolder folder;
    const std::string root = folder.Path();
    // The last part of each path is empty, a dot entry or the root, so none names a file; the
    // folder itself must survive.
    for (const std::string& path :
         {std::string(), root + "/", root + "/.", root + "/..", std::string("/")}) {
        EXPECT_FALSE(Files::RemoveFile(path)) << path;
    }
    EXPECT_TRUE(posix_test::Exists(folder.Path()));
}

// Root could delete this file as far as permissions go, so the refusal has to come from a check of
// the owner.
TEST(RemoveFileTest, FileOfAnotherUserIsRefused) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to give a file to another user";
    }
    ScratchFolder folder;
    WriteFile(folder / "theirs.tmp", "x");
    ASSERT_EQ(::chown((folder / "theirs.tmp").c_str(), 65534, 65534), 0);
    EXPECT_FALSE(Files::RemoveFile(folder / "theirs.tmp"));
    EXPECT_TRUE(Exists(folder / "theirs.tmp"));
}

// Plain byte order would put B.tmp before a.tmp. The names x.tmpx and a.TMP.bak run on past the
// ending, and tmp lacks the dot, so a match on part of a name would let them in.
TEST(MatchingFilesTest, SortsByNameWithoutRegardToCaseAndMatchesWholeNames) {
    ScratchFolder folder;
    for (const char* name : {"c.tmp", "B.tmp", "a.tmp", "x.tmpx", "tmp", "a.TMP.bak"}) {
        WriteFile(folder / name, "");
    }
    EXPECT_EQ(Files::MatchingFiles(folder.Path(), "*.tmp"),
              (std::vector<std::string>{"a.tmp", "B.tmp", "c.tmp"}));
}

// A folder that cannot be listed counts as empty instead of raising an error.
TEST(MatchingFilesTest, MissingFolderHasNoFiles) {
    ScratchFolder folder;
    EXPECT_TRUE(Files::MatchingFiles(folder / "missing", "*.tmp").empty());
}

}  // namespace
