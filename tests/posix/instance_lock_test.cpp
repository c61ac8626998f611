/*
 * Checks with real processes, files and folders that one process at a time can hold a user's
 * InstanceLock of a given name. Acquire has three outcomes on which the tests rest: no value when
 * the lock is taken elsewhere, a lock that is held, and a lock that is not held, with which the
 * program runs unguarded. The fixture points HOME at a fresh scratch folder before a test asks for
 * the lock. Forked children try for the same lock and report by exit code or by a byte through a
 * pipe. The table-driven tests first put links, files or folders in the lock's way and then look
 * at both the outcome and what was created.
 */
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "desktop/posix/instance_lock.h"
#include "posix_fixtures.h"
#include "tests/support/case_names.h"

namespace {

using posix::InstanceLock;
using posix_test::ExitCodeOfChild;
using posix_test::ScopedEnv;
using testsupport::ScratchFolder;

// Exit codes for the three outcomes of Acquire. Refused and unguarded need separate codes: in both
// the child has no lock, but only the first means that another instance runs.
constexpr int kChildGotLock = 0;
constexpr int kChildRefused = 1;
constexpr int kChildUnguarded = 2;

// The lock is a local, so it is released on return. A child that reports kChildGotLock no longer
// blocks the next attempt.
int AcquireAndReport(const std::string& name) {
    const std::optional<InstanceLock> lock = InstanceLock::Acquire(name);
    if (!lock) {
        return kChildRefused;
    }
    return lock->Held() ? kChildGotLock : kChildUnguarded;
}

// The process id keeps test programs that run side by side apart, the counter the tests within
// one. The third call in process 4711 gives `clipmaven-test-4711-3`.
std::string UniqueName() {
    static int counter = 0;
    return "clipmaven-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
}

std::string HostName() {
    // The array starts as all zeros and gethostname may fill all but its last byte, so the text
    // ends properly even if a long name is cut off.
    char name[256] = {};
    ::gethostname(name, sizeof name - 1);
    return name;
}

// Every start of the program finds the lock below its home folder, whatever
// its runtime folder.
class InstanceLockTest : public ::testing::Test {
protected:
    // The order of these members matters, since they are initialised from top to bottom: the
    // folder must exist before HOME names it, and the lock path is put together from the three
    // members above it. They are destroyed in reverse, so the variable goes before the folder it
    // names.
    ScratchFolder home{"clipmaven-home"};
    ScopedEnv homeVariable{"HOME", home.Path()};
    std::string name = UniqueName();
    std::string lockFolder = home / ".local/state/clipmaven";
    // Built by hand and not with LockPath, so that the tests have something independent to compare
    // LockPath with.
    std::string lockPath = lockFolder + "/" + name + "-" + HostName() + ".lock";
};

TEST_F(InstanceLockTest, LocksAFileInFoldersOfTheUserAlone) {
    const std::optional<InstanceLock> lock = InstanceLock::Acquire(name);
    ASSERT_TRUE(lock.has_value());
    EXPECT_TRUE(lock->Held());
    EXPECT_EQ(InstanceLock::LockPath(name), lockPath);
    struct stat info {};
    // lstat does not follow links, so a link in the place of the lock file could not pass as a
    // regular file.
    ASSERT_EQ(::lstat(lockPath.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    // The mask drops the file type bits that st_mode also carries. What is left must be read and
    // write for the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // The scratch home starts without these folders, so Acquire has made all three, and each has
    // to be closed to other users, not just the innermost.
    for (const std::string& folder :
         std::vector<std::string>{home / ".local", home / ".local/state", lockFolder}) {
        ASSERT_EQ(::lstat(folder.c_str(), &info), 0) << folder;
        EXPECT_TRUE(S_ISDIR(info.st_mode)) << folder;
        EXPECT_EQ(info.st_mode & 0777, 0700u) << folder;
    }
}

// An autostart and a shell of the same user differ in their runtime folder
// or have none: they still find the one lock.
TEST_F(InstanceLockTest, RuntimeFolderDoesNotMoveTheLock) {
    // This lock stays held through the whole loop, so every child below has to run into it.
    const std::optional<InstanceLock> lock = InstanceLock::Acquire(name);
    ASSERT_TRUE(lock.has_value() && lock->Held());
    ScratchFolder otherRuntime{"clipmaven-runtime"};
    // The runtime folder is unset, then an existing folder, then a relative path. None of them may
    // change where the lock lies.
    for (const std::optional<std::string>& runtime :
         {std::optional<std::string>(), std::optional<std::string>(otherRuntime.Path()),
          std::optional<std::string>("relative")}) {
        const ScopedEnv variable("XDG_RUNTIME_DIR", runtime);
        EXPECT_EQ(InstanceLock::LockPath(name), lockPath) << runtime.value_or("(unset)");
        // The same path alone would not prove that the lock works there, so a child tries for it
        // as well and must be refused.
        EXPECT_EQ(ExitCodeOfChild(AcquireAndReport, name), kChildRefused)
            << runtime.value_or("(unset)");
    }
}

TEST_F(InstanceLockTest, SecondProcessIsRefusedWhileTheFirstHoldsTheLock) {
    std::optional<InstanceLock> lock = InstanceLock::Acquire(name);
    ASSERT_TRUE(lock.has_value() && lock->Held());
    EXPECT_EQ(ExitCodeOfChild(AcquireAndReport, name), kChildRefused);
    // Destroying the object frees the lock although this process lives on, so the next child gets
    // it.
    lock.reset();
    EXPECT_EQ(ExitCodeOfChild(AcquireAndReport, name), kChildGotLock);
}

// The holder ends normally or is killed: either way the lock goes with it.
TEST_F(InstanceLockTest, LockIsFreeOnceItsHolderHasEnded) {
    // 0 stands for a holder that ends by itself. Both ways skip the destructor of the lock, as
    // `_exit` does not unwind the stack either, so the release has to come from the kernel as it
    // closes the dead process's files.
    for (const int signal : {0, SIGKILL}) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t holder = ::fork();
        ASSERT_GE(holder, 0);
        if (holder == 0) {
            const std::optional<InstanceLock> lock = InstanceLock::Acquire(name);
            // An empty optional and a lock that is not held both count as 'n', because the test
            // needs a real holder.
            const char report = lock && lock->Held() ? 'y' : 'n';
            (void)!::write(ready[1], &report, 1);
            if (signal == 0) {
                ::_exit(0);
            }
            ::pause();
            ::_exit(0);
        }
        ::close(ready[1]);
        char report = 0;
        // Waits until the child has tried for the lock. The parent has closed its own writing end,
        // so a child that died early ends the read instead of leaving it waiting.
        ASSERT_EQ(::read(ready[0], &report, 1), 1);
        ::close(ready[0]);
        ASSERT_EQ(report, 'y');
        // Only the child that waits for a signal is sure to be alive here. The other may have
        // ended already, so a refusal cannot be expected of it.
        if (signal != 0) {
            EXPECT_FALSE(InstanceLock::Acquire(name).has_value());
            ASSERT_EQ(::kill(holder, signal), 0);
        }
        int status = 0;
        // The new attempt must come after this wait: until the child has ended, its lock may still
        // be in place.
        ASSERT_EQ(::waitpid(holder, &status, 0), holder);
        const std::optional<InstanceLock> lock = InstanceLock::Acquire(name);
        ASSERT_TRUE(lock.has_value()) << "after signal " << signal;
        EXPECT_TRUE(lock->Held());
    }
}

// Eight instances start at once and each keeps what it got until all have
// tried: exactly one holds the lock.
TEST_F(InstanceLockTest, ExactlyOneOfManyRacingProcessesWins) {
    constexpr int kRacers = 8;
    // A starting gate: nothing is written to it. The racers read from it until its end, which
    // comes only when every copy of the writing end is closed, and so they are let go together.
    int start[2];
    int results[2];
    // A second gate of the same kind holds the racers after their attempt. Without it an early
    // winner could end and free the lock, and a later racer would win as well.
    int release[2];
    ASSERT_EQ(::pipe(start), 0);
    ASSERT_EQ(::pipe(results), 0);
    ASSERT_EQ(::pipe(release), 0);
    std::vector<pid_t> racers;
    for (int i = 0; i < kRacers; ++i) {
        const pid_t racer = ::fork();
        ASSERT_GE(racer, 0);
        if (racer == 0) {
            ::close(start[1]);
            ::close(release[1]);
            char ignored = 0;
            // The read returns 0 once the parent closes its writing end. That is why each racer
            // first closes the copies it inherited: its own copy would keep the gate shut.
            while (::read(start[0], &ignored, 1) > 0) {
            }
            const std::optional<InstanceLock> lock = InstanceLock::Acquire(name);
            // 'r' is refused, 'w' has won and 'u' runs unguarded. An unguarded racer must not pass
            // for a winner or a loser.
            const char report = !lock ? 'r' : (lock->Held() ? 'w' : 'u');
            (void)!::write(results[1], &report, 1);
            // The lock is still in scope here, so the winner keeps it until the parent opens the
            // second gate.
            while (::read(release[0], &ignored, 1) > 0) {
            }
            ::_exit(0);
        }
        racers.push_back(racer);
    }
    ::close(start[0]);
    ::close(results[1]);
    ::close(release[0]);
    ::close(start[1]);  // all racers go

    std::string reports;
    char report = 0;
    // Collects one byte from each racer in whatever order they come, for example `rrwrrrrr`. The
    // release pipe is closed only after this loop.
    while (reports.size() < kRacers && ::read(results[0], &report, 1) == 1) {
        reports += report;
    }
    ::close(results[0]);
    ::close(release[1]);
    for (const pid_t racer : racers) {
        ::waitpid(racer, nullptr, 0);
    }
    ASSERT_EQ(reports.size(), static_cast<std::size_t>(kRacers));
    EXPECT_EQ(std::count(reports.begin(), reports.end(), 'w'), 1) << reports;
    // Together with the single 'w' this accounts for all eight reports: 1 + 7. One unguarded racer
    // would make this count too small.
    EXPECT_EQ(std::count(reports.begin(), reports.end(), 'r'), kRacers - 1) << reports;
}

// Found by its path among the open descriptors, the lock is closed on exec,
// so a started program cannot keep it after this program has ended.
TEST_F(InstanceLockTest, DescriptorIsNotPassedToStartedPrograms) {
    const std::optional<InstanceLock> lock = InstanceLock::Acquire(name);
    ASSERT_TRUE(lock.has_value() && lock->Held());
    const std::filesystem::path heldPath = InstanceLock::LockPath(name);
    int found = 0;
    // Each entry here is a link from a descriptor's number to the file it has open. The listing
    // needs a descriptor of its own, which may show up and be gone again; a link that cannot be
    // read gives an empty path and does not match.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        if (std::filesystem::read_symlink(entry.path(), error) == heldPath) {
            // The name of the entry is the descriptor's number, which fcntl needs.
            const int fd = std::stoi(entry.path().filename().string());
            EXPECT_NE(::fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
            ++found;
        }
    }
    // Without this count the test would also pass if no descriptor matched and nothing had been
    // checked.
    EXPECT_EQ(found, 1);
}

// Without a usable HOME the home folder comes from the user database.
TEST(InstanceLockHomeTest, HomeFolderFromTheUserDatabaseWhenHomeIsUnusable) {
    const passwd* user = ::getpwuid(::geteuid());
    ASSERT_NE(user, nullptr);
    // This path lies in the real home folder of whoever runs the test, so the test asks only for
    // the path and does not take the lock.
    const std::string expected =
        std::string(user->pw_dir) + "/.local/state/clipmaven/mavtray-" + HostName() + ".lock";
    // Unset, empty and relative: a relative path would make the lock depend on the folder the
    // program was started in.
    for (const std::optional<std::string>& value :
         {std::optional<std::string>(), std::optional<std::string>(""),
          std::optional<std::string>("relative/home")}) {
        const ScopedEnv home("HOME", value);
        EXPECT_EQ(InstanceLock::LockPath("mavtray"), expected) << value.value_or("(unset)");
    }
}

// What stands where the lock's folders or file should be and is not the
// user's alone is not used: the program runs unguarded, and nothing is
// created through a link.
struct PlantedCase {
    const char* what;
    // Gets the scratch home and the full path at which the lock file is expected, and runs before
    // Acquire.
    void (*plant)(const std::string& home, const std::string& lockPath);
    bool needsRoot;
};

// The cases of the tables here print as their `what` text.
using testsupport::PrintTo;

// A link of the user's to a folder that anyone may change.
void StateLinkedToAnOpenFolder(const std::string& home, const std::string&) {
    posix_test::MakeFolder(home + "/.local");
    posix_test::MakeFolder(home + "/elsewhere");
    ::chmod((home + "/elsewhere").c_str(), 0777);
    ::symlink((home + "/elsewhere").c_str(), (home + "/.local/state").c_str());
}

// A link of the user's through a folder of another user's.
void StateLinkedThroughAnotherUsersFolder(const std::string& home, const std::string&) {
    posix_test::MakeFolder(home + "/.local");
    posix_test::MakeFolder(home + "/other");
    // This folder is made before its parent is given away and stays with the user. Only the folder
    // on the way to it belongs to someone else.
    posix_test::MakeFolder(home + "/other/elsewhere");
    ::chown((home + "/other").c_str(), posix_test::kSecondUser, posix_test::kSecondUser);
    ::symlink((home + "/other/elsewhere").c_str(), (home + "/.local/state").c_str());
}

// Another user's link, to a folder of the user's.
void StateLinkedByAnotherUser(const std::string& home, const std::string&) {
    posix_test::MakeFolder(home + "/.local");
    // The target is in order, so the owner of the link is what has to make the difference.
    posix_test::MakeFolder(home + "/elsewhere");
    ::symlink((home + "/elsewhere").c_str(), (home + "/.local/state").c_str());
    ::lchown((home + "/.local/state").c_str(), posix_test::kSecondUser, posix_test::kSecondUser);
}

// A link to nothing.
void StateLinkedToNothing(const std::string& home, const std::string&) {
    // `elsewhere` is left out on purpose: the test checks that it has not come into being through
    // the link.
    posix_test::MakeFolder(home + "/.local");
    ::symlink((home + "/elsewhere").c_str(), (home + "/.local/state").c_str());
}

// The state folder is a real one, not a link, but every user may swap what lies in it.
void OpenStateFolder(const std::string& home, const std::string&) {
    posix_test::MakeFolder(home + "/.local");
    posix_test::MakeFolder(home + "/.local/state");
    ::chmod((home + "/.local/state").c_str(), 0777);
}

// The folders get mode 0700, the same as Acquire gives its own, so the only thing out of order is
// the link in the place of the lock file. Its target does not exist, and an open that followed the
// link and created files would leave a `victim` behind.
void LinkedLockFile(const std::string& home, const std::string& lockPath) {
    ::mkdir((home + "/.local").c_str(), 0700);
    ::mkdir((home + "/.local/state").c_str(), 0700);
    ::mkdir((home + "/.local/state/clipmaven").c_str(), 0700);
    ::symlink((home + "/victim").c_str(), lockPath.c_str());
}

// Reuses the folders made above and puts a fifo in the place of the link. A plain open for reading
// or for writing alone would wait there for the other side.
void FifoLockFile(const std::string& home, const std::string& lockPath) {
    LinkedLockFile(home, lockPath);
    ::unlink(lockPath.c_str());
    ::mkfifo(lockPath.c_str(), 0600);
}

// Here the entry is a regular file that this user may open, so only its owner and its mode speak
// against it.
void OtherUsersLockFile(const std::string& home, const std::string& lockPath) {
    FifoLockFile(home, lockPath);
    ::unlink(lockPath.c_str());
    posix_test::WriteFile(lockPath, "", 0666);
    ::chown(lockPath.c_str(), posix_test::kSecondUser, posix_test::kSecondUser);
}

// The outermost folder is the other user's, who can therefore replace everything below it.
void OtherUsersFolder(const std::string& home, const std::string&) {
    posix_test::MakeFolder(home + "/.local");
    ::chown((home + "/.local").c_str(), posix_test::kSecondUser, posix_test::kSecondUser);
}

class PlantedLockTest : public InstanceLockTest,
                        public ::testing::WithParamInterface<PlantedCase> {};

TEST_P(PlantedLockTest, IsNotUsed) {
    if (GetParam().needsRoot && ::geteuid() != 0) {
        GTEST_SKIP() << "needs root to give a file to another user";
    }
    // Comes before Acquire, so that Acquire meets the planted entry and does not make its own
    // first.
    GetParam().plant(home.Path(), lockPath);
    const std::optional<InstanceLock> lock = InstanceLock::Acquire(name);
    // The lock must have a value: no value would mean that another instance runs, and a planted
    // file could then keep the program from starting.
    ASSERT_TRUE(lock.has_value());
    EXPECT_FALSE(lock->Held());
    // Neither target of the links may have received anything, whichever case has run; where a case
    // does not use the name, the check holds anyway.
    EXPECT_FALSE(posix_test::Exists(home / "victim"));
    EXPECT_FALSE(posix_test::Exists(home / "elsewhere/clipmaven"));
}

INSTANTIATE_TEST_SUITE_P(
    Planted, PlantedLockTest,
    ::testing::Values(PlantedCase{"linked_to_an_open_folder", StateLinkedToAnOpenFolder, false},
                      PlantedCase{"linked_through_another_users_folder",
                                  StateLinkedThroughAnotherUsersFolder, true},
                      PlantedCase{"linked_by_another_user", StateLinkedByAnotherUser, true},
                      PlantedCase{"linked_to_nothing", StateLinkedToNothing, false},
                      PlantedCase{"folder_open_to_all", OpenStateFolder, false},
                      PlantedCase{"linked_file", LinkedLockFile, false},
                      PlantedCase{"fifo", FifoLockFile, false},
                      PlantedCase{"other_users_file", OtherUsersLockFile, true},
                      PlantedCase{"other_users_folder", OtherUsersFolder, true}),
    testsupport::NameFromWhat{});

// Dotfile managers make `~/.local` or `~/.local/state` links of the user's
// own, absolute or relative: the lock is taken through them, and it guards.
struct LinkedCase {
    const char* what;
    const char* link;    // below the home folder
    // A leading slash stands for the scratch home folder, whose path is not known when the table
    // is written. The test puts it in front to make the link absolute.
    const char* target;  // as the link names it; relative to the link's folder
    const char* folder;  // where the lock folder then lies, below the home folder
};

class LinkedLockFolderTest : public InstanceLockTest,
                             public ::testing::WithParamInterface<LinkedCase> {};

TEST_P(LinkedLockFolderTest, GuardsThroughTheUsersOwnLink) {
    const LinkedCase& c = GetParam();
    // When the link is `.local` itself, no folder of that name may exist, because symlink does not
    // replace an existing entry.
    if (std::string_view(c.link) != ".local") {
        posix_test::MakeFolder(home / ".local");
    }
    posix_test::MakeFolder(home / "dotfiles");
    posix_test::MakeFolder(home / "dotfiles/state");
    // `/dotfiles/state` loses its slash and becomes the full path below the scratch home.
    // `../dotfiles/state` is used as it stands: it is read from `.local`, where the link lies, so
    // it goes up to the home folder and down again.
    const std::string target = c.target[0] == '/' ? home / (c.target + 1) : c.target;
    ASSERT_EQ(::symlink(target.c_str(), (home / c.link).c_str()), 0);

    std::optional<InstanceLock> lock = InstanceLock::Acquire(name);
    ASSERT_TRUE(lock.has_value());
    EXPECT_TRUE(lock->Held());
    struct stat info {};
    // Looks for the file by its real place and not through the link, which shows that the lock
    // went to the folder the link leads to.
    EXPECT_EQ(
        ::lstat(((home / c.folder).string() + "/" + name + "-" + HostName() + ".lock").c_str(),
                &info),
        0);
    // A child that goes through the same link must meet the same lock, and must get it once it is
    // released.
    EXPECT_EQ(ExitCodeOfChild(AcquireAndReport, name), kChildRefused);
    lock.reset();
    EXPECT_EQ(ExitCodeOfChild(AcquireAndReport, name), kChildGotLock);
}

INSTANTIATE_TEST_SUITE_P(
    Links, LinkedLockFolderTest,
    ::testing::Values(
        LinkedCase{"state_absolute", ".local/state", "/dotfiles/state", "dotfiles/state/clipmaven"},
        LinkedCase{"state_relative", ".local/state", "../dotfiles/state",
                   "dotfiles/state/clipmaven"},
        LinkedCase{"local_absolute", ".local", "/dotfiles", "dotfiles/state/clipmaven"},
        LinkedCase{"local_relative", ".local", "dotfiles", "dotfiles/state/clipmaven"}),
    testsupport::NameFromWhat{});

// Another user can neither take this user's lock (to fake a running
// instance) nor plant anything on its way (to turn the guard off), also when
// its HOME names this user's home folder.
TEST_F(InstanceLockTest, AnotherUserCanNeitherHoldNorPlantTheLock) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to act as other users";
    }
    const std::string user = home / "user";
    posix_test::MakeFolder(user);
    // Both users have to walk through the scratch home to reach `user`, so it is opened for
    // passing but not for writing.
    ASSERT_EQ(::chmod(home.Path().c_str(), 0755), 0);
    ASSERT_EQ(::chown(user.c_str(), posix_test::kFirstUser, posix_test::kFirstUser), 0);
    ASSERT_EQ(::chmod(user.c_str(), 0755), 0);
    // Replaces the fixture's HOME for the rest of the test, also in the children, which inherit
    // it.
    const ScopedEnv userHome("HOME", user);
    // Returns the three outcomes as exit codes. The lock is released when the lambda returns, so
    // none is held when the second user tries.
    const auto acquire = [this] {
        const std::optional<InstanceLock> lock = InstanceLock::Acquire(name);
        return !lock ? kChildRefused : (lock->Held() ? kChildGotLock : kChildUnguarded);
    };
    // The user's first start makes the folders; the lock ends with it.
    ASSERT_EQ(posix_test::ExitCodeAsUser(posix_test::kFirstUser, acquire), kChildGotLock);

    const std::string path = InstanceLock::LockPath(name);
    const int attacker = posix_test::ExitCodeAsUser(posix_test::kSecondUser, [&] {
        const std::optional<InstanceLock> lock = InstanceLock::Acquire(name);
        // A refusal counts here too: nobody holds the lock now, so it would mean that the second
        // user was stopped by a lock that does not exist. The one right outcome is a lock that is
        // not held.
        const bool tookIt = !lock || lock->Held();
        const bool opened = ::open(path.c_str(), O_RDONLY) >= 0;
        // Tries the lock folder, `.local` and the state folder in turn and stops at the first
        // success, since one is enough to fail the test.
        const bool planted = ::mkdir((user + "/.local/state/clipmaven/x").c_str(), 0700) == 0 ||
                             ::mkdir((user + "/.local/x").c_str(), 0700) == 0 ||
                             ::symlink("/tmp", (user + "/.local/state/x").c_str()) == 0;
        return (tookIt ? 1 : 0) + (opened ? 2 : 0) + (planted ? 4 : 0);
    });
    EXPECT_EQ(attacker, 0) << "bits: 1 held or refused, 2 opened the lock file, 4 planted";
    // The user's next start must still be guarded, so whatever the second user tried has left the
    // lock as usable as before.
    EXPECT_EQ(posix_test::ExitCodeAsUser(posix_test::kFirstUser, acquire), kChildGotLock);
}

// The name becomes part of a file name, so one that is empty, is made of dots or holds a slash
// could lead out of the lock folder. Such a name gives a lock that is not held and no refusal,
// which would look like a running instance.
TEST(InstanceLockNameTest, NameThatIsNoFileNameLocksNothing) {
    for (const char* name : {"", ".", "..", "a/b", "/etc/passwd"}) {
        const std::optional<InstanceLock> lock = InstanceLock::Acquire(name);
        ASSERT_TRUE(lock.has_value()) << name;
        EXPECT_FALSE(lock->Held()) << name;
    }
}

}  // namespace
