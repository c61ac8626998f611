// Deleting a list of files on several threads: exactly the files that one
// RemoveClosedFile each would delete, whatever the number of threads.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "desktop/posix/file_batch_removal.h"
#include "desktop/posix/posix_files.h"
#include "desktop/posix/unique_fd.h"
#include "posix_fixtures.h"
#include "tests/support/scratch_folder.h"

namespace {

using posix_test::ChildHoldingFile;
using posix_test::ReadBack;
using posix_test::WriteFile;
using testsupport::ScratchFolder;

// Only Deletable and WriteOnly entries may go. HeldHere is open in this process and HeldByChild in
// another one, ReadOnly lacks write permission, and the last three are no regular files.
enum class Kind { Deletable, WriteOnly, ReadOnly, HeldHere, HeldByChild, Link, Folder, Fifo };

// Interleaved, so that every thread meets every kind; one child holds a file
// (a second child would inherit the first one's release pipe).
Kind KindAt(int n) {
    // Ten entries make one cycle, so n must not be negative. Entry 142 would be Deletable (142 %
    // 10 = 2) but is the one held by a child. Of 300 entries that leaves 119 Deletable and 30
    // WriteOnly, 149 to delete.
    static constexpr Kind kCycle[] = {
        Kind::Deletable, Kind::ReadOnly, Kind::Deletable, Kind::HeldHere, Kind::Link,
        Kind::WriteOnly, Kind::Folder,   Kind::Deletable, Kind::Fifo,     Kind::Deletable};
    return n == 142 ? Kind::HeldByChild : kCycle[n % std::size(kCycle)];
}

// Mode 0200 counts as deletable although its owner cannot open the file for reading; mode 0444
// does not.
bool IsDeletable(Kind kind) {
    return kind == Kind::Deletable || kind == Kind::WriteOnly;
}

// Links, folders and FIFOs make up 90 of the 300 entries, so 210 are regular files.
bool IsRegularFile(Kind kind) {
    return kind != Kind::Link && kind != Kind::Folder && kind != Kind::Fifo;
}

// 300 "*.tmp" entries of every kind, beside a hidden file and a file of
// another name, and a file outside that the links point to.
class BatchRemovalTest : public ::testing::Test {
protected:
    static constexpr int kEntries = 300;

    void SetUp() override {
        WriteFile(outside / "target.tmp", "outside");
        WriteFile(folder / ".hidden.tmp", "hidden");
        WriteFile(folder / "other.txt", "other");
        for (int n = 0; n < kEntries; ++n) {
            const std::string name = "file" + std::to_string(n) + ".tmp";
            // names and kinds grow together: index i of one belongs to index i of the other.
            names.push_back(name);
            kinds.push_back(KindAt(n));
            // An ASSERT inside Make ends only Make, so its failure has to be picked up here to end
            // SetUp too.
            ASSERT_NO_FATAL_FAILURE(Make(folder / name, kinds.back()));
        }
    }

    void Make(const std::string& path, Kind kind) {
        switch (kind) {
            case Kind::Deletable:
                return WriteFile(path, "x");
            case Kind::WriteOnly:
                return WriteFile(path, "x", 0200);
            case Kind::ReadOnly:
                return WriteFile(path, "x", 0444);
            case Kind::HeldHere:
                WriteFile(path, "x");
                // The descriptor stays open in heldHere until the fixture is destroyed, so the
                // file is in use throughout the removal.
                heldHere.emplace_back(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
                ASSERT_TRUE(heldHere.back().Valid()) << path;
                return;
            case Kind::HeldByChild:
                WriteFile(path, "x");
                heldByChildren.push_back(std::make_unique<ChildHoldingFile>(path));
                return;
            case Kind::Link:
                ASSERT_EQ(::symlink((outside / "target.tmp").c_str(), path.c_str()), 0);
                return;
            case Kind::Folder:
                return posix_test::MakeFolder(path);
            case Kind::Fifo:
                ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
                return;
        }
    }

    std::set<std::string> EntriesLeft() const {
        std::set<std::string> left;
        // The iterator leaves out "." and ".." but not hidden names, so .hidden.tmp is seen here.
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            left.insert(entry.path().filename().string());
        }
        return left;
    }

    std::set<std::string> EntriesThatMustStay() const {
        // The two extra files and the 151 entries that are not deletable: 153 names.
        std::set<std::string> stay{".hidden.tmp", "other.txt"};
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (!IsDeletable(kinds[i])) {
                stay.insert(names[i]);
            }
        }
        return stay;
    }

    ScratchFolder folder{"clipmaven-batch"};
    ScratchFolder outside{"clipmaven-batch-outside"};
    std::vector<std::string> names;
    std::vector<Kind> kinds;
    // Members are destroyed in reverse order, so the child and these descriptors are let go before
    // the two folders.
    std::vector<posix::UniqueFd> heldHere;
    std::vector<std::unique_ptr<ChildHoldingFile>> heldByChildren;
};

class BatchRemovalOnThreadsTest : public BatchRemovalTest,
                                  public ::testing::WithParamInterface<unsigned> {};

TEST_P(BatchRemovalOnThreadsTest, RemovesExactlyTheDeletableFilesAndAnswersForEachName) {
    const posix::UniqueFd held(::open(folder.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    ASSERT_TRUE(held.Valid());
    // Five names that must be answered with false: a path leading out of the folder, an empty
    // name, two folders and a missing file. The expected answers start with five times false and
    // go on in the order of names, 305 in all.
    std::vector<std::string> asked{"../target.tmp", "", ".", "..", "missing.tmp"};
    std::vector<bool> expected(asked.size(), false);
    asked.insert(asked.end(), names.begin(), names.end());
    for (const Kind kind : kinds) {
        expected.push_back(IsDeletable(kind));
    }

    EXPECT_EQ(posix::RemoveClosedFiles(held.Get(), asked, GetParam()), expected);
    EXPECT_EQ(EntriesLeft(), EntriesThatMustStay());
    EXPECT_EQ(ReadBack(outside / "target.tmp"), "outside");
}

INSTANTIATE_TEST_SUITE_P(Threads, BatchRemovalOnThreadsTest, ::testing::Values(1U, 2U, 4U, 16U),
                         [](const auto& caseInfo) {
                             // Test names may hold only letters, digits and underscores, hence
                             // "4_threads".
                             return std::to_string(caseInfo.param) + "_threads";
                         });

// The clean-up's own steps: the listing of the open folder, then one batch,
// last listed first.
TEST_F(BatchRemovalTest, CleanUpOfTheListedFilesKeepsEverythingElse) {
    const std::unique_ptr<ui::CleanableFolder> opened =
        posix::Files().OpenCleanableFolder(folder.Path());
    ASSERT_NE(opened, nullptr);
    const std::vector<std::string> listed = opened->MatchingFiles("*.tmp");
    const auto regularFiles = std::count_if(kinds.begin(), kinds.end(), IsRegularFile);
    ASSERT_EQ(listed.size(), static_cast<std::size_t>(regularFiles));
    // With 210 names listed, one core still means one thread, so the check needs at least two
    // cores.
    if (std::thread::hardware_concurrency() > 1) {
        ASSERT_GT(posix::RemovalThreadsFor(listed.size()), 1U) << "the list is deleted on threads";
    }

    const std::vector<bool> removed =
        opened->RemoveFiles(std::vector<std::string>(listed.rbegin(), listed.rend()));
    // The count shows only how many were removed, 149; the listing below shows that they were the
    // right ones.
    EXPECT_EQ(std::count(removed.begin(), removed.end(), true),
              std::count_if(kinds.begin(), kinds.end(), IsDeletable));
    EXPECT_EQ(EntriesLeft(), EntriesThatMustStay());
    EXPECT_EQ(ReadBack(outside / "target.tmp"), "outside");
}

TEST(RemovalThreadsTest, OneThreadForAShortListAndAFewForALongOne) {
    // hardware_concurrency may return 0 when the number is unknown; it then counts as one core.
    const unsigned cores = std::max(1U, std::thread::hardware_concurrency());
    struct Case {
        std::size_t names;
        unsigned threads;
    };
    // 63 and 64 lie on either side of the step to a second thread. The number of cores caps each
    // value: with two cores, 128 names expect min(4, 2) = 2.
    for (const Case& c : {Case{0, 1}, Case{1, 1}, Case{63, 1}, Case{64, 2}, Case{128, 4},
                          Case{2000, 4}, Case{1000000, 4}}) {
        EXPECT_EQ(posix::RemovalThreadsFor(c.names), std::min(c.threads, cores)) << c.names;
    }
}

}  // namespace
