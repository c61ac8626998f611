/*
 * Runs several processes on one settings file and checks that a reader sees whole values, that
 * concurrent saves are all kept, that a killed writer leaves a usable file, and that a save gives
 * up on a lock held elsewhere. The children are forked, so they start with the parent's store
 * object and pipes, and they report back through an exit code or a byte on a pipe. Where timing
 * matters, the parent waits for that byte before it reads, kills or saves. The checks on the
 * file's content run in the parent.
 */
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <algorithm>
#include <chrono>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "settings/readings.h"
#include "settings/settings_batch.h"
#include "settings/settings_store.h"
#include "tests/settings/store_generations.h"
#include "tests/settings/temp_folder.h"
#include "tests/support/write_reason.h"

namespace settings {
namespace {

using testing::CommitGeneration;
using testing::FileOfGeneration;
using testing::GenerationOnDisk;
using testing::NamesIn;
using testing::ReadBytes;
using testsupport::ScratchFolder;

// Runs `body` in a child process, which ends with its return value as exit code.
pid_t Spawn(const std::function<int()>& body) {
    // The child leaves through _exit and does not return into the test. Otherwise it would run the
    // parent's destructors and exit handlers a second time, with the scratch folder still in use.
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(body());
    }
    return child;
}

// Folds both ways of ending into one number, as a shell does: a body that returns 1 gives 1, and a
// child killed by signal 9 gives 128 + 9 = 137. A failed waitpid gives -1.
int WaitForExit(pid_t child) {
    int status = 0;
    if (::waitpid(child, &status, 0) != child)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// SIGKILL cannot be caught, so the child stops wherever it is, possibly in the middle of a save.
void KillAndReap(pid_t child) {
    ::kill(child, SIGKILL);
    // Once this returns, the child is gone and its descriptors are closed, so the file no longer
    // changes under the checks that follow.
    WaitForExit(child);
}

// A pipe on which a child tells the parent that it has started its work.
struct StartSignal {
    // The child writes to [1] and the parent reads from [0]. The object must exist before the
    // fork, so that both processes hold the same pipe.
    int fds[2] = {-1, -1};
    StartSignal() { EXPECT_EQ(::pipe(fds), 0); }
    ~StartSignal() {
        ::close(fds[0]);
        ::close(fds[1]);
    }
    // The result goes into a variable because some C libraries warn when the result of write or
    // read is ignored.
    void Give() const { [[maybe_unused]] auto n = ::write(fds[1], "x", 1); }
    void Await() const {
        char c;
        [[maybe_unused]] auto n = ::read(fds[0], &c, 1);
    }
};

// The child overwrites one key in a loop that ends only when a save fails, so the parent has to
// kill it. Meanwhile each value read must be one of the five, complete.
TEST(TwoProcesses, ReaderSeesOnlyValuesThatWereWritten) {
    ScratchFolder folder;
    SettingsStore store(folder / "settings.ini");
    // The lengths run from 0 to over 20000, and the texts hold line breaks, a backslash, "=" and
    // "[S]", so a value cut short or escaped wrongly matches none of them.
    const std::vector<std::string> values = {"", "short", std::string(3000, 'a') + "\nline two\\",
                                             std::string(20000, 'b'), "x\r\ny=z [S]"};
    // Saved before the fork, so that even the first read finds a value and not "<missing>".
    ASSERT_TRUE(store.Save("S", "K", values[0]));
    StartSignal started;

    const pid_t writer = Spawn([&] {
        // Starts at 1 because values[0] is in the file already; i = 5 comes round to it again.
        for (std::size_t i = 1;; ++i) {
            if (!store.Save("S", "K", values[i % values.size()]))
                return 1;
            // The file's length varies, so a torn read could not go unnoticed.
            if (!store.Save("Pad" + Decimal(i % 7), "P", std::string(i % 500, 'p')))
                return 1;
            if (i == 1)
                started.Give();
        }
    });
    started.Await();
    const std::set<std::string> written(values.begin(), values.end());
    std::set<std::string> seen;
    int unexpected = 0;
    // Makes at least 3000 reads, and goes on up to 200000 only while one of the values has not
    // been seen, which gives a slow writer time.
    for (int i = 0; i < 3000 || (seen.size() < values.size() && i < 200000); ++i) {
        const std::string value = store.Read("S", "K", "<missing>");
        seen.insert(value);
        unexpected += written.count(value) == 0;
    }
    KillAndReap(writer);
    EXPECT_EQ(unexpected, 0);
    EXPECT_EQ(seen.size(), values.size()) << "the reads did not overlap the writes";
}

// All writers add lines to the same section. A save that worked on content read before another
// writer's save would wipe out that writer's line.
TEST(TwoProcesses, ConcurrentWritersLoseNothing) {
    ScratchFolder folder;
    SettingsStore store(folder / "settings.ini");
    constexpr int kWriters = 3, kKeys = 40;
    int gate[2];
    ASSERT_EQ(::pipe(gate), 0);

    std::vector<pid_t> writers;
    for (int w = 0; w < kWriters; ++w) {
        writers.push_back(Spawn([&, w] {
            ::close(gate[1]);
            char c;
            // No byte is ever sent: the read returns at end of file, once the last write end is
            // closed. So each child first closes its own copy of gate[1], and the parent closes
            // its copy after the last fork.
            [[maybe_unused]] auto n = ::read(gate[0], &c, 1);  // all start at once
            for (int k = 0; k < kKeys; ++k) {
                const std::string key = "W" + Decimal(w) + "K" + Decimal(k);
                // For w = 1 and k = 5 this saves W1K5=5, then a Name in the section for 1 * 40 + 5
                // = 45. The writers' section numbers, 0-39, 40-79 and 80-119, do not overlap.
                if (!store.Save("Shared", key, Decimal(k)) ||
                    !store.Save(TextSection(w * kKeys + k), "Name", key)) {
                    return 1;
                }
            }
            return 0;
        }));
    }
    ::close(gate[0]);
    ::close(gate[1]);
    for (pid_t writer : writers) {
        EXPECT_EQ(WaitForExit(writer), 0);
    }
    int lost = 0;
    for (int w = 0; w < kWriters; ++w) {
        for (int k = 0; k < kKeys; ++k) {
            const std::string key = "W" + Decimal(w) + "K" + Decimal(k);
            lost += store.Read("Shared", key) != Decimal(k);
            lost += store.Read(TextSection(w * kKeys + k), "Name") != key;
        }
    }
    EXPECT_EQ(lost, 0);
}

// Tries for an exclusive lock without waiting. A lock file that cannot be opened counts as not
// free, so its absence fails the test too.
bool LockIsFree(const std::filesystem::path& lockFile) {
    const int fd = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    // Closing the descriptor has already given the lock back, so the check does not stand in the
    // way of the next writer.
    return free;
}

TEST(KilledWriter, LeavesTheOldOrTheNewContentAndNoLock) {
    ScratchFolder folder;
    SettingsStore store(folder / "settings.ini");
    ASSERT_TRUE(CommitGeneration(store, 0));
    ASSERT_EQ(ReadBytes(store.File()), FileOfGeneration(0));

    // The trace prints the seed with a failure, so that the same delays can be used again.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // Up to 60 ms, so that over the rounds the kill strikes at different points of a save.
    std::uniform_int_distribution<int> delay_us(0, 60000);
    int generation = 0;
    for (int round = 0; round < 12; ++round) {
        StartSignal started;
        // Counts on from the generation on disk, so the numbers only grow and a smaller one would
        // mean that finished work was lost.
        const int first = generation + 1;
        const pid_t writer = Spawn([&] {
            started.Give();
            for (int g = first;; ++g) {
                if (!CommitGeneration(store, g))
                    return 1;
            }
        });
        started.Await();
        std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
        KillAndReap(writer);

        const int onDisk = GenerationOnDisk(ReadBytes(store.File()));
        // Equal is allowed, since the writer may be killed before its first commit is in place.
        ASSERT_GE(onDisk, generation) << "round " << round << ": the file is torn or old";
        generation = onDisk;
        ASSERT_TRUE(LockIsFree(folder / "settings.ini.lock")) << "round " << round;
    }
    ASSERT_TRUE(store.Save("Text1", "Name", "after"));
    EXPECT_EQ(store.Read("Text1", "Name"), "after");
    // The twelve kills may have cut saves short, but after one more save no temporary file may be
    // left beside these two.
    EXPECT_EQ(NamesIn(folder.Path()),
              (std::vector<std::string>{"settings.ini", "settings.ini.lock"}));
}

TEST(TwoProcesses, WriterGivesUpOnALockThatAnotherProcessKeeps) {
    ScratchFolder folder;
    SettingsStore store(folder / "settings.ini");
    // This save also creates the lock file, which the child below opens without O_CREAT.
    ASSERT_TRUE(store.Save("Count", "Number", "1"));
    StartSignal locked;
    int release[2];
    ASSERT_EQ(::pipe(release), 0);
    // The child closes its copy of release[1], so that the parent's close is the last one and ends
    // the poll.
    const pid_t holder = Spawn([&] {
        ::close(release[1]);
        const int fd = ::open((folder / "settings.ini.lock").c_str(), O_RDWR);
        if (fd < 0 || ::flock(fd, LOCK_EX) != 0)
            return 1;
        locked.Give();
        // Until the parent closes the pipe; after 60 s a writer that waits for
        // ever is let go, and its save succeeds, which fails the test.
        pollfd until_closed{release[0], POLLIN, 0};
        ::poll(&until_closed, 1, 60000);
        return 0;
    });
    ::close(release[0]);
    locked.Await();

    const WriteResult result = store.Save("Count", "Number", "2");
    ::close(release[1]);
    // Comes before the last save, because the lock is free only once the holder has ended.
    EXPECT_EQ(WaitForExit(holder), 0);
    EXPECT_FALSE(result);
    EXPECT_NE(testsupport::ReasonOf(result).find("another process has held it for 5 s"),
              std::string::npos)
        << testsupport::ReasonOf(result);
    EXPECT_EQ(store.Read("Count", "Number"), "1");
    EXPECT_TRUE(store.Save("Count", "Number", "2")) << "once the other process has ended";
}

}  // namespace
}  // namespace settings
