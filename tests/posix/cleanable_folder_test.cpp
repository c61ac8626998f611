// The folder of the temporary-folder clean-up: opened once, its files listed,
// tested and deleted through that open folder, never by their paths.
#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "desktop/posix/posix_files.h"
#include "desktop/posix/unique_fd.h"
#include "desktop/posix/write_lease.h"
#include "posix_fixtures.h"
#include "tests/support/case_names.h"

namespace {

using posix::Files;
using posix_test::ChildHoldingFile;
using posix_test::Exists;
using posix_test::ExitCodeAsUser;
using posix_test::kFirstUser;
using posix_test::kSecondUser;
using posix_test::MakeFolder;
using posix_test::ReadBack;
using posix_test::WriteFile;
using testsupport::ScratchFolder;

// The effective user id is the one the kernel goes by when it decides whether files may be given
// to other users.
bool IsRoot() {
    return ::geteuid() == 0;
}

// `user` also serves as the group id. The mode is set by chmod, which the umask does not narrow,
// so 0777 and 01777 arrive as written. A failed ASSERT leaves only this helper: the test that
// called it goes on.
void GiveTo(const std::string& path, uid_t user, mode_t mode) {
    ASSERT_EQ(::chown(path.c_str(), user, user), 0) << path;
    ASSERT_EQ(::chmod(path.c_str(), mode), 0) << path;
}

// One way to lay out a folder. `make` builds it below a fresh scratch folder and returns the path
// exactly as it is to be opened, with any slash or `..` kept; `opens` says whether
// OpenCleanableFolder must accept it.
struct FolderCase {
    const char* what;
    std::string (*make)(const ScratchFolder& base);  // the path to open
    bool opens;
    // Set for the cases that hand something to another user, which only root may do.
    bool needsRoot;
};

// The cases of the tables here print as their `what` text.
using testsupport::PrintTo;

std::string OwnFolder(const ScratchFolder& base) {
    MakeFolder(base / "own");
    return base / "own";
}

// The slash is part of the path under test: the opened folder must report it back unchanged.
std::string OwnFolderWithSlash(const ScratchFolder& base) {
    return OwnFolder(base) + "/";
}

// The link is the last part of the path. It is refused although the folder behind it is the user's
// own, and that same folder is accepted when it is opened directly.
std::string LinkToOwnFolder(const ScratchFolder& base) {
    ::symlink(OwnFolder(base).c_str(), (base / "link").c_str());
    return base / "link";
}

// A slash after a link makes the kernel follow it even under O_NOFOLLOW, so this spelling could
// slip past a check that rests on that flag alone.
std::string LinkToOwnFolderWithSlash(const ScratchFolder& base) {
    return LinkToOwnFolder(base) + "/";
}

// The path exists but names a regular file, so a check for existence would not be enough to refuse
// it.
std::string File(const ScratchFolder& base) {
    WriteFile(base / "file", "");
    return base / "file";
}

std::string Missing(const ScratchFolder& base) {
    return base / "missing";
}

std::string Empty(const ScratchFolder&) {
    return "";
}

// Here the link stands on the way and not at the end: `link/tmp` leads to `real/tmp`. The link
// belongs to the user who runs the test, so the folder opens, unlike in the case of another user's
// link below.
std::string ThroughOwnLink(const ScratchFolder& base) {
    MakeFolder(base / "real");
    MakeFolder(base / "real/tmp");
    ::symlink((base / "real").c_str(), (base / "link").c_str());
    return base / "link/tmp";
}

// The path goes into `own`, back up and into `own` again. It is joined as a plain string so that
// the `..` reaches OpenCleanableFolder.
std::string ThroughParentFolder(const ScratchFolder& base) {
    return OwnFolder(base) + "/../own";
}

std::string Relative(const ScratchFolder&) {
    return "tmp";
}

// `mine` stays with the user who runs the test, and only its parent changes hands. The parent's
// owner can rename `mine` away and put something else in its place, so owning the last folder is
// not enough for it to open.
std::string InsideOtherUsersFolder(const ScratchFolder& base) {
    MakeFolder(base / "theirs");
    MakeFolder(base / "theirs/mine");
    GiveTo(base / "theirs", kFirstUser, 0755);
    return base / "theirs/mine";
}

// A link that another user put into a sticky folder.
std::string ThroughOtherUsersLink(const ScratchFolder& base) {
    // With 01777 anyone may add entries to the folder, but an entry can be renamed or removed only
    // by its owner, the folder's owner or root. That lets another user's link stand in a folder of
    // root's.
    MakeFolder(base / "shared");
    GiveTo(base / "shared", 0, 01777);
    // `sub` is made behind the link so that the whole path leads to a real folder of the user's.
    // Without it the case would be refused merely because the folder is missing.
    MakeFolder(OwnFolder(base) + "/sub");
    ::symlink((base / "own").c_str(), (base / "shared/link").c_str());
    ::lchown((base / "shared/link").c_str(), kFirstUser, kFirstUser);
    // This resolves to `own/sub`. What sets it apart from a path that opens is the owner of the
    // link, who can point it elsewhere at any time.
    return base / "shared/link/sub";
}

// Anyone may write here and there is no sticky bit, so any user could swap the files of another
// between a check and a deletion.
std::string OtherUsersOpenFolder(const ScratchFolder& base) {
    MakeFolder(base / "theirs");
    GiveTo(base / "theirs", kFirstUser, 0777);
    return base / "theirs";
}

// The owner is the same as in the case above and only the sticky bit is added: 0777 is refused,
// 01777 opens. A shared temporary folder has this form.
std::string OtherUsersStickyFolder(const ScratchFolder& base) {
    MakeFolder(base / "shared");
    GiveTo(base / "shared", kFirstUser, 01777);
    return base / "shared";
}

class OpenCleanableFolderTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(OpenCleanableFolderTest, OpensOnlyTheUsersOwnOrAStickyFolder) {
    // The skip comes before `make`, whose chown would fail for an ordinary user and leave a layout
    // that does not match the case.
    if (GetParam().needsRoot && !IsRoot()) {
        GTEST_SKIP() << "needs root to give a folder to another user";
    }
    const ScratchFolder base{"clipmaven-open"};
    const std::string path = GetParam().make(base);
    const std::unique_ptr<ui::CleanableFolder> folder = Files().OpenCleanableFolder(path);
    // A refusal is a null pointer, so the same comparison serves both kinds of case.
    EXPECT_EQ(folder != nullptr, GetParam().opens);
    if (folder) {
        // The path comes back as it was given, not tidied: `own/` keeps its slash and `own/../own`
        // its detour.
        EXPECT_EQ(folder->Path(), path);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Folders, OpenCleanableFolderTest,
    ::testing::Values(
        FolderCase{.what = "own", .make = OwnFolder, .opens = true, .needsRoot = false},
        FolderCase{.what = "own_with_slash",
                   .make = OwnFolderWithSlash,
                   .opens = true,
                   .needsRoot = false},
        FolderCase{.what = "link", .make = LinkToOwnFolder, .opens = false, .needsRoot = false},
        FolderCase{.what = "link_with_slash",
                   .make = LinkToOwnFolderWithSlash,
                   .opens = false,
                   .needsRoot = false},
        FolderCase{.what = "file", .make = File, .opens = false, .needsRoot = false},
        FolderCase{.what = "missing", .make = Missing, .opens = false, .needsRoot = false},
        FolderCase{.what = "empty", .make = Empty, .opens = false, .needsRoot = false},
        FolderCase{
            .what = "through_own_link", .make = ThroughOwnLink, .opens = true, .needsRoot = false},
        FolderCase{.what = "through_parent_folder",
                   .make = ThroughParentFolder,
                   .opens = true,
                   .needsRoot = false},
        FolderCase{.what = "relative", .make = Relative, .opens = false, .needsRoot = false},
        FolderCase{.what = "inside_other_users_folder",
                   .make = InsideOtherUsersFolder,
                   .opens = false,
                   .needsRoot = true},
        FolderCase{.what = "through_other_users_link",
                   .make = ThroughOtherUsersLink,
                   .opens = false,
                   .needsRoot = true},
        FolderCase{.what = "other_users_open",
                   .make = OtherUsersOpenFolder,
                   .opens = false,
                   .needsRoot = true},
        FolderCase{.what = "other_users_sticky",
                   .make = OtherUsersStickyFolder,
                   .opens = true,
                   .needsRoot = true}),
    testsupport::NameFromWhat{});

// The folder the clean-up opened is the one it deletes in, whatever becomes
// of its path: renamed away and replaced by a link to another folder.
TEST(CleanableFolderTest, DeletesInTheOpenedFolderAfterItsPathIsSwapped) {
    // Both folders hold a `report.tmp`, so a deletion that went by the path would find a file of
    // that name in the wrong folder and take it. Their different contents show which one was
    // touched.
    const ScratchFolder base{"clipmaven-swap"};
    MakeFolder(base / "tmp");
    MakeFolder(base / "victim");
    WriteFile(base / "tmp/report.tmp", "temporary");
    WriteFile(base / "victim/report.tmp", "the victim's report");
    const std::unique_ptr<ui::CleanableFolder> folder = Files().OpenCleanableFolder(base / "tmp");
    ASSERT_NE(folder, nullptr);
    // The swap comes after the opening. An open descriptor stays with the folder itself, which is
    // now called `moved`, while the old path leads to `victim`.
    ASSERT_EQ(::rename((base / "tmp").c_str(), (base / "moved").c_str()), 0);
    ASSERT_EQ(::symlink((base / "victim").c_str(), (base / "tmp").c_str()), 0);

    // The listing must come from the opened folder too. It is an ASSERT because the deletion below
    // means little if the wrong folder was read.
    ASSERT_EQ(folder->MatchingFiles("*.tmp"), std::vector<std::string>{"report.tmp"});
    EXPECT_TRUE(folder->RemoveFile("report.tmp"));
    EXPECT_FALSE(Exists(base / "moved/report.tmp"));
    EXPECT_EQ(ReadBack(base / "victim/report.tmp"), "the victim's report");
}

// RemoveFile takes the name of an entry directly in the folder, not a path. Opening relative to a
// folder's descriptor does not by itself keep a name inside: `..` and further slashes are still
// resolved.
TEST(CleanableFolderTest, NamesThatLeaveTheFolderAreRefused) {
    const ScratchFolder base{"clipmaven-names"};
    MakeFolder(base / "tmp");
    MakeFolder(base / "tmp/sub");
    WriteFile(base / "outside.tmp", "outside");
    WriteFile(base / "tmp/sub/inner.tmp", "inner");
    const std::unique_ptr<ui::CleanableFolder> folder = Files().OpenCleanableFolder(base / "tmp");
    ASSERT_NE(folder, nullptr);
    // The first two names lead to files that exist and could be deleted, so their refusal cannot
    // come from a missing file. The others are the empty name and names of folders.
    for (const char* name : {"../outside.tmp", "sub/inner.tmp", "", ".", "..", "sub"}) {
        EXPECT_FALSE(folder->RemoveFile(name)) << name;
    }
    EXPECT_TRUE(Exists(base / "outside.tmp"));
    EXPECT_TRUE(Exists(base / "tmp/sub/inner.tmp"));
}

// The same rules as for any file: a regular file of the user's, writable for
// its owner, open nowhere; a link is not followed and not removed.
TEST(CleanableFolderTest, RemovesOnlyClosedWritableRegularFilesOfTheUser) {
    const ScratchFolder base{"clipmaven-rules"};
    // The link's target lies in a scratch folder of its own, so its survival shows that the link
    // was not followed out of the opened folder.
    const ScratchFolder outside{"clipmaven-rules-outside"};
    MakeFolder(base / "tmp");
    const std::string tmp = base / "tmp";
    WriteFile(tmp + "/plain.tmp", "x");
    // Mode 0200 denies reading even to the owner, unless that is root. The file must still be
    // removed, so a failed open for reading must not count as a reason to keep it.
    WriteFile(tmp + "/write-only.tmp", "x", 0200);
    // Deleting a file needs write access to its folder, not to the file, so the kernel alone would
    // let this one go. Keeping it is a rule that RemoveFile has to apply itself.
    WriteFile(tmp + "/read-only.tmp", "x", 0444);
    WriteFile(tmp + "/held.tmp", "x");
    WriteFile(outside / "target.tmp", "target");
    ASSERT_EQ(::symlink((outside / "target.tmp").c_str(), (tmp + "/link.tmp").c_str()), 0);
    // A plain open of a fifo for reading waits until a writer comes. No writer ever does here, so
    // a RemoveFile that opened it that way would hang the test.
    ASSERT_EQ(::mkfifo((tmp + "/fifo.tmp").c_str(), 0600), 0);
    MakeFolder(tmp + "/folder.tmp");
    // The holder is a separate process and lives until the end of the test, so `held.tmp` is open
    // during the whole table below.
    const ChildHoldingFile holder(tmp + "/held.tmp");
    const std::unique_ptr<ui::CleanableFolder> folder = Files().OpenCleanableFolder(tmp);
    ASSERT_NE(folder, nullptr);

    struct Case {
        const char* name;
        bool removed;
    };
    for (const Case& entry :
         {Case{"plain.tmp", true}, Case{"write-only.tmp", true}, Case{"read-only.tmp", false},
          Case{"held.tmp", false}, Case{"link.tmp", false}, Case{"fifo.tmp", false},
          Case{"folder.tmp", false}, Case{"missing.tmp", false}}) {
        // The cases share one open folder, so a refusal must not spoil the folder for the names
        // that follow.
        EXPECT_EQ(folder->RemoveFile(entry.name), entry.removed) << entry.name;
        // The result has to match what is on the disk. `read-only.tmp` was not removed and must
        // exist; `missing.tmp` was not removed either but was never there, hence the exception.
        // The std::string makes this a comparison of text, not of pointers.
        EXPECT_EQ(Exists(tmp + "/" + entry.name),
                  !entry.removed && entry.name != std::string("missing.tmp"))
            << entry.name;
    }
    EXPECT_EQ(ReadBack(outside / "target.tmp"), "target");
}

// A file whose descriptor is closed but whose mapping stays is still in use.
TEST(CleanableFolderTest, MappedFileIsInUseUntilUnmapped) {
    const ScratchFolder base{"clipmaven-mapped"};
    WriteFile(base / "mapped.tmp", "mapped bytes");
    void* mapping = nullptr;
    {
        // The descriptor lives only in this block. After it the mapping alone refers to the file,
        // so a search through open descriptors would find nothing.
        const posix::UniqueFd file(::open((base / "mapped.tmp").c_str(), O_RDONLY | O_CLOEXEC));
        ASSERT_TRUE(file.Valid());
        // 12 is the length of "mapped bytes", and the munmap below has to name the same length to
        // release the whole mapping.
        mapping = ::mmap(nullptr, 12, PROT_READ, MAP_SHARED, file.Get(), 0);
        ASSERT_NE(mapping, MAP_FAILED);
    }
    const std::unique_ptr<ui::CleanableFolder> folder = Files().OpenCleanableFolder(base.Path());
    ASSERT_NE(folder, nullptr);
    // The same call is made twice with only the munmap in between, so the change from refused to
    // removed can come from nothing else.
    EXPECT_FALSE(folder->RemoveFile("mapped.tmp"));
    ASSERT_EQ(::munmap(mapping, 12), 0);
    EXPECT_TRUE(folder->RemoveFile("mapped.tmp"));
}

// A running program's own file is in use.
TEST(CleanableFolderTest, RunningProgramFileIsInUse) {
    const ScratchFolder base{"clipmaven-running"};
    const std::string program = base / "program.tmp";
    // The test runs a copy of a system program, so that the file it tries to delete lies in the
    // scratch folder. Mode 0755 makes the copy executable.
    WriteFile(program, ReadBack("/bin/sleep"), 0755);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::execl(program.c_str(), "program.tmp", "60", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // The child runs the program once its exe link names it.
    std::string exe;
    // Until exec succeeds, the link names the test program, as the child is still a copy of it. A
    // failed read gives an empty path and counts as one more try. With 5000 tries and a pause of 1
    // ms the wait ends after about 5 seconds.
    for (int tries = 0; tries < 5000 && exe != program; ++tries) {
        std::error_code error;
        exe = std::filesystem::read_symlink("/proc/" + std::to_string(child) + "/exe", error);
        if (exe != program) {
            ::usleep(1000);
        }
    }
    // No assertion stands between here and the waitpid: an ASSERT that left the test early would
    // leave the child running for its 60 seconds. The result is stored and judged afterwards.
    const std::unique_ptr<ui::CleanableFolder> folder = Files().OpenCleanableFolder(base.Path());
    const bool removedWhileRunning = folder && folder->RemoveFile("program.tmp");
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // Checked before the results below, because a file that was kept says nothing about running
    // programs if the child never got as far as running it.
    ASSERT_EQ(exe, program);
    EXPECT_FALSE(removedWhileRunning);
    // The child has been reaped by now, so nothing runs the file any more and it can go.
    EXPECT_TRUE(folder->RemoveFile("program.tmp"));
}

// The kernel answers for every process, also for those of other users whose
// descriptors this user cannot look at.
TEST(CleanableFolderTest, FileHeldOpenByAnotherUsersProcessIsKept) {
    if (!IsRoot()) {
        GTEST_SKIP() << "needs root to act as two other users";
    }
    const ScratchFolder base{"clipmaven-two-users"};
    // 0755 lets both other users walk through the scratch folder to `tmp`; as for writing, it
    // leaves that to root.
    GiveTo(base.Path(), 0, 0755);
    const std::string tmp = base / "tmp";
    MakeFolder(tmp);
    GiveTo(tmp, kFirstUser, 0755);
    for (const char* name : {"held.tmp", "free.tmp", "write-only.tmp"}) {
        WriteFile(tmp + "/" + name, "x");
        // 0644 lets the second user open `held.tmp` for reading although the file belongs to the
        // first.
        GiveTo(tmp + "/" + name, kFirstUser, 0644);
    }
    // Only the owner's write bit is left, so the first user can remove this file only if
    // RemoveFile does without read access.
    ASSERT_EQ(::chmod((tmp + "/write-only.tmp").c_str(), 0200), 0);
    const ChildHoldingFile holder(tmp + "/held.tmp", kSecondUser);

    // The clean-up runs in a process of its own as the first user, and its exit code is all that
    // comes back. Each file has its own bit, and 50 lies beyond their largest sum, 7, so it cannot
    // be mistaken for a result.
    const int removed = ExitCodeAsUser(kFirstUser, [&] {
        const std::unique_ptr<ui::CleanableFolder> folder = Files().OpenCleanableFolder(tmp);
        if (!folder) {
            return 50;
        }
        return (folder->RemoveFile("held.tmp") ? 1 : 0) + (folder->RemoveFile("free.tmp") ? 2 : 0) +
               (folder->RemoveFile("write-only.tmp") ? 4 : 0);
    });
    // 6 is 2 + 4: the free and the write-only file are gone and the held one is not.
    EXPECT_EQ(removed, 6) << "bits: 1 the held file was removed, 2 the free one, 4 the "
                             "write-only one; 50: not opened";
    // The child's report is checked against the disk, since a return value alone would not show
    // that the right file went.
    EXPECT_TRUE(Exists(tmp + "/held.tmp"));
    EXPECT_FALSE(Exists(tmp + "/free.tmp"));
    EXPECT_FALSE(Exists(tmp + "/write-only.tmp"));
}

// The attack of a user who controls a folder on the way to the victim's
// temporary folder: renaming it away and putting a link there, to a folder of
// the victim's, sends the clean-up elsewhere. Such a temporary folder is not
// cleaned at all, however the attacker has arranged the way.
struct AttackCase {
    const char* what;
    // Run as the attacker; the victim's temporary folder is then `temp`.
    bool (*arrange)(const std::string& shared, const std::string& documents);
    const char* temp;  // below the shared sticky folder
};

// Nothing is moved, and the folder must be refused all the same: its parent belongs to the second
// user, who could swap it at any later moment.
bool AsPlanted(const std::string&, const std::string&) {
    return true;
}

// Renaming an entry takes write access to the folder that holds it, so the second user can move
// `tmp` although it belongs to the first. The link is made only if the rename worked, and false
// turns into exit code 1 in the test.
bool LastPartSwapped(const std::string& shared, const std::string& documents) {
    return ::rename((shared + "/attacker/tmp").c_str(), (shared + "/attacker/old").c_str()) == 0 &&
           ::symlink(documents.c_str(), (shared + "/attacker/tmp").c_str()) == 0;
}

// The attacker's own folder becomes a link to the victim's home, where a
// folder of the same name as the temporary folder waits.
bool FolderOnTheWaySwapped(const std::string& shared, const std::string& documents) {
    // The last part is cut off: `.../victim/tmp` becomes `.../victim`. After the swap
    // `attacker/tmp` therefore leads to `victim/tmp`.
    const std::string home = documents.substr(0, documents.rfind('/'));
    // The sticky bit of `shared` does not prevent this, since the second user owns the entry being
    // renamed.
    return ::rename((shared + "/attacker").c_str(), (shared + "/gone").c_str()) == 0 &&
           ::symlink(home.c_str(), (shared + "/attacker").c_str()) == 0;
}

class AttackTest : public ::testing::TestWithParam<AttackCase> {};

TEST_P(AttackTest, VictimsFilesSurvive) {
    if (!IsRoot()) {
        GTEST_SKIP() << "needs root to act as two other users";
    }
    const ScratchFolder base{"clipmaven-attack"};
    GiveTo(base.Path(), 0, 0755);
    const std::string shared = base / "shared";
    const std::string home = base / "victim";
    // The name `tmp` matters: it lets the unchanged path `attacker/tmp` resolve once `attacker` is
    // a link to the home folder.
    const std::string documents = home + "/tmp";
    MakeFolder(shared);
    GiveTo(shared, 0, 01777);
    MakeFolder(shared + "/attacker");
    GiveTo(shared + "/attacker", kSecondUser, 0755);
    MakeFolder(shared + "/attacker/tmp");
    // The last folder belongs to the first user, who runs the clean-up. A check of that folder
    // alone would accept it, so the refusal has to come from the folder above.
    GiveTo(shared + "/attacker/tmp", kFirstUser, 0755);
    WriteFile(shared + "/attacker/tmp/mine.tmp", "the victim's temporary file");
    GiveTo(shared + "/attacker/tmp/mine.tmp", kFirstUser, 0644);
    // The home folder comes first because the other one is made inside it.
    for (const std::string& folder : {home, documents}) {
        MakeFolder(folder);
        GiveTo(folder, kFirstUser, 0755);
    }
    // The file matches `*.tmp` on purpose: a clean-up led here would list it and delete it.
    WriteFile(documents + "/report.tmp", "the victim's report");
    GiveTo(documents + "/report.tmp", kFirstUser, 0644);

    // The swap is complete before the clean-up starts. If it failed, the test stops, as the files
    // would then survive for the wrong reason.
    ASSERT_EQ(
        ExitCodeAsUser(kSecondUser, [&] { return GetParam().arrange(shared, documents) ? 0 : 1; }),
        0);
    const int removed = ExitCodeAsUser(kFirstUser, [&] {
        const std::unique_ptr<ui::CleanableFolder> folder =
            Files().OpenCleanableFolder(shared + "/" + GetParam().temp);
        int count = 0;
        // A refused folder gives an empty list, so the loop is skipped and `folder` is not
        // dereferenced.
        for (const std::string& name :
             folder ? folder->MatchingFiles("*.tmp") : std::vector<std::string>()) {
            count += folder->RemoveFile(name) ? 1 : 0;
        }
        // The 10 tells an opened folder without deletions from a refused one: 10 against 0.
        // Opening alone is thus already a failure.
        return folder ? 10 + count : 0;
    });
    EXPECT_EQ(removed, 0) << "10 + n: opened, n files removed";
    EXPECT_EQ(ReadBack(documents + "/report.tmp"), "the victim's report");
}

INSTANTIATE_TEST_SUITE_P(Ways, AttackTest,
                         ::testing::Values(AttackCase{"as_planted", AsPlanted, "attacker/tmp"},
                                           AttackCase{"last_part_swapped", LastPartSwapped,
                                                      "attacker/tmp"},
                                           AttackCase{"folder_on_the_way_swapped",
                                                      FolderOnTheWaySwapped, "attacker/tmp"}),
                         testsupport::NameFromWhat{});

// True once a process sleeps in the openat call (polled, up to 10 s).
bool BlockedInOpen(pid_t process) {
    const std::string syscallFile = "/proc/" + std::to_string(process) + "/syscall";
    for (int tries = 0; tries < 10000; ++tries) {
        std::ifstream in(syscallFile);
        long number = -1;
        // While a process waits in a system call, this file begins with the number of the call;
        // while it runs, it holds a word instead, and the read of a number fails. Such a try is
        // just repeated.
        if (in >> number && number == SYS_openat) {
            return true;
        }
        ::usleep(1000);
    }
    return false;
}

// Another process that opens the file while the lease is held waits for it,
// and its open is announced by a signal that must not end this program.
TEST(WriteLeaseTest, OpenByAnotherProcessWaitsAndDoesNotEndTheHolder) {
    const ScratchFolder base{"clipmaven-lease"};
    WriteFile(base / "leased.tmp", "x");
    posix::UniqueFd file(::open((base / "leased.tmp").c_str(), O_RDONLY | O_CLOEXEC));
    ASSERT_TRUE(file.Valid());
    // The lease is taken before the fork, while this descriptor is the only one open on the file.
    ASSERT_TRUE(posix::TakeWriteLease(file.Get()));

    int done[2];
    ASSERT_EQ(::pipe(done), 0);
    const pid_t opener = ::fork();
    ASSERT_GE(opener, 0);
    if (opener == 0) {
        ::close(file.Get());  // the lease goes only with its last descriptor
        // With O_NONBLOCK the kernel refuses a leased file at once instead of waiting, but it
        // still tells the holder that someone wants it. This first open therefore sets off the
        // signal.
        const bool refusedAtOnce =
            ::open((base / "leased.tmp").c_str(), O_RDONLY | O_NONBLOCK) < 0 &&
            errno == EWOULDBLOCK;
        (void)!::write(done[1], refusedAtOnce ? "r" : "-", 1);
        // Without O_NONBLOCK the same open sleeps until the lease is given up, so the second byte
        // cannot be written before that.
        const bool openedLater = ::open((base / "leased.tmp").c_str(), O_RDONLY) >= 0;
        (void)!::write(done[1], openedLater ? "o" : "-", 1);
        ::_exit(0);
    }
    ::close(done[1]);
    char first = 0;
    // That this read returns also shows that the signal has not ended the test program, which
    // SIGIO does by default.
    ASSERT_EQ(::read(done[0], &first, 1), 1);
    EXPECT_EQ(first, 'r');
    // Once the opener sleeps in its open, it has nothing to report yet.
    ASSERT_TRUE(BlockedInOpen(opener));
    // The zero timeout makes poll look without waiting. No byte in the pipe means that the opener
    // has not got the file yet.
    pollfd waiting{done[0], POLLIN, 0};
    EXPECT_EQ(::poll(&waiting, 1, 0), 0);
    // The child has closed its copy, so dropping this descriptor ends the lease and lets the
    // waiting open go on. It must come before the next read, which would otherwise wait for an
    // opener that is itself waiting.
    file = posix::UniqueFd();
    char second = 0;
    ASSERT_EQ(::read(done[0], &second, 1), 1);
    EXPECT_EQ(second, 'o');
    ::close(done[0]);
    ::waitpid(opener, nullptr, 0);
}

// The other descriptor belongs to the same process here, and it still counts, whatever it was
// opened for.
TEST(WriteLeaseTest, RefusedWhileAnyOtherDescriptorIsOpen) {
    const ScratchFolder base{"clipmaven-lease-refused"};
    WriteFile(base / "file.tmp", "x");
    const std::string path = base / "file.tmp";
    for (const int otherFlags : {O_RDONLY, O_WRONLY, O_RDWR}) {
        const posix::UniqueFd other(::open(path.c_str(), otherFlags | O_CLOEXEC));
        ASSERT_TRUE(other.Valid());
        const posix::UniqueFd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
        EXPECT_FALSE(posix::TakeWriteLease(file.Get())) << "flags " << otherFlags;
    }
    // Both descriptors of each round were closed at the end of its block. The lease now succeeds
    // on the same file, which shows that the refusals came from the second descriptor.
    const posix::UniqueFd alone(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    EXPECT_TRUE(posix::TakeWriteLease(alone.Get()));
}

}  // namespace
