#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "desktop/posix/instance_lock.h"
#include "posix_fixtures.h"

namespace {

using posix::InstanceLock;
using posix_test::ExitCodeOfChild;
using posix_test::ScopedEnv;
using posix_test::TempDir;

constexpr int kChildGotLock = 0;
constexpr int kChildRefused = 1;
constexpr int kChildUnguarded = 2;

int AcquireAndReport(const std::string& name) {
    const std::optional<InstanceLock> lock = InstanceLock::Acquire(name);
    if (!lock) {
        return kChildRefused;
    }
    return lock->Held() ? kChildGotLock : kChildUnguarded;
}

std::string UniqueName() {
    static int counter = 0;
    return "clipmaven-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
}

std::string FallbackPath(const std::string& name) {
    return "/tmp/" + name + "-" + std::to_string(::geteuid()) + ".lock";
}

class InstanceLockTest : public ::testing::Test {
protected:
    TempDir runtime{"clipmaven-runtime"};
    ScopedEnv runtimeDir{"XDG_RUNTIME_DIR", runtime.Path()};
    std::string name = UniqueName();
};

TEST_F(InstanceLockTest, LocksAFileInTheRuntimeFolder) {
    const std::optional<InstanceLock> lock = InstanceLock::Acquire(name);
    ASSERT_TRUE(lock.has_value());
    EXPECT_TRUE(lock->Held());
    EXPECT_EQ(InstanceLock::LockPath(name), runtime / (name + ".lock"));
    EXPECT_TRUE(posix_test::Exists(runtime / (name + ".lock")));
}

TEST_F(InstanceLockTest, SecondProcessIsRefusedWhileTheFirstHoldsTheLock) {
    std::optional<InstanceLock> lock = InstanceLock::Acquire(name);
    ASSERT_TRUE(lock.has_value() && lock->Held());
    EXPECT_EQ(ExitCodeOfChild(AcquireAndReport, name), kChildRefused);
    lock.reset();
    EXPECT_EQ(ExitCodeOfChild(AcquireAndReport, name), kChildGotLock);
}

// The holder ends normally or is killed: either way the lock goes with it.
TEST_F(InstanceLockTest, LockIsFreeOnceItsHolderHasEnded) {
    for (const int signal : {0, SIGKILL}) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t holder = ::fork();
        ASSERT_GE(holder, 0);
        if (holder == 0) {
            const std::optional<InstanceLock> lock = InstanceLock::Acquire(name);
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
        ASSERT_EQ(::read(ready[0], &report, 1), 1);
        ::close(ready[0]);
        ASSERT_EQ(report, 'y');
        if (signal != 0) {
            EXPECT_FALSE(InstanceLock::Acquire(name).has_value());
            ASSERT_EQ(::kill(holder, signal), 0);
        }
        int status = 0;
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
    int start[2];
    int results[2];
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
            while (::read(start[0], &ignored, 1) > 0) {
            }
            const std::optional<InstanceLock> lock = InstanceLock::Acquire(name);
            const char report = !lock ? 'r' : (lock->Held() ? 'w' : 'u');
            (void)!::write(results[1], &report, 1);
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
    EXPECT_EQ(std::count(reports.begin(), reports.end(), 'r'), kRacers - 1) << reports;
}

// Found by its path among the open descriptors, the lock is closed on exec,
// so a started program cannot keep it after this program has ended.
TEST_F(InstanceLockTest, DescriptorIsNotPassedToStartedPrograms) {
    const std::optional<InstanceLock> lock = InstanceLock::Acquire(name);
    ASSERT_TRUE(lock.has_value() && lock->Held());
    const std::filesystem::path lockPath = InstanceLock::LockPath(name);
    int found = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        if (std::filesystem::read_symlink(entry.path(), error) == lockPath) {
            const int fd = std::stoi(entry.path().filename().string());
            EXPECT_NE(::fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
            ++found;
        }
    }
    EXPECT_EQ(found, 1);
}

class FallbackLockTest : public ::testing::Test {
protected:
    void TearDown() override { ::unlink(FallbackPath(name).c_str()); }

    std::string name = UniqueName();
};

TEST_F(FallbackLockTest, UsesTmpWhenTheRuntimeFolderIsNotTheUsers) {
    TempDir notOwned{"clipmaven-foreign"};
    std::string foreign = "/";
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(notOwned.Path().c_str(), 65534, 65534), 0);
        foreign = notOwned.Path();
    }
    TempDir file;
    posix_test::WriteFile(file / "plain", "");
    for (const std::optional<std::string>& value :
         {std::optional<std::string>(), std::optional<std::string>(""),
          std::optional<std::string>(file / "missing"), std::optional<std::string>(file / "plain"),
          std::optional<std::string>(foreign), std::optional<std::string>("relative")}) {
        const ScopedEnv runtime("XDG_RUNTIME_DIR", value);
        EXPECT_EQ(InstanceLock::LockPath(name), FallbackPath(name)) << value.value_or("(unset)");
    }
    const ScopedEnv runtime("XDG_RUNTIME_DIR", std::nullopt);
    const std::optional<InstanceLock> lock = InstanceLock::Acquire(name);
    ASSERT_TRUE(lock.has_value());
    EXPECT_TRUE(lock->Held());
    EXPECT_EQ(ExitCodeOfChild(AcquireAndReport, name), kChildRefused);
}

// A link or another user's file planted at the lock's place is not locked,
// and the program runs unguarded rather than not at all.
TEST_F(FallbackLockTest, PlantedLinkIsNeitherFollowedNorLocked) {
    const ScopedEnv runtime("XDG_RUNTIME_DIR", std::nullopt);
    TempDir elsewhere;
    ASSERT_EQ(::symlink((elsewhere / "victim").c_str(), FallbackPath(name).c_str()), 0);
    const std::optional<InstanceLock> lock = InstanceLock::Acquire(name);
    ASSERT_TRUE(lock.has_value());
    EXPECT_FALSE(lock->Held());
    EXPECT_FALSE(posix_test::Exists(elsewhere / "victim"));
}

TEST_F(FallbackLockTest, PlantedFileOfAnotherUserIsNotLocked) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to give a file to another user";
    }
    const ScopedEnv runtime("XDG_RUNTIME_DIR", std::nullopt);
    posix_test::WriteFile(FallbackPath(name), "", 0666);
    ASSERT_EQ(::chown(FallbackPath(name).c_str(), 65534, 65534), 0);
    const std::optional<InstanceLock> lock = InstanceLock::Acquire(name);
    ASSERT_TRUE(lock.has_value());
    EXPECT_FALSE(lock->Held());
}

TEST(InstanceLockNameTest, NameThatIsNoFileNameLocksNothing) {
    for (const char* name : {"", ".", "..", "a/b", "/etc/passwd"}) {
        const std::optional<InstanceLock> lock = InstanceLock::Acquire(name);
        ASSERT_TRUE(lock.has_value()) << name;
        EXPECT_FALSE(lock->Held()) << name;
    }
}

}  // namespace
