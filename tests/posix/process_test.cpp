/*
 * Starts real programs and small shell scripts and follows them to their end, by WaitForProgram or
 * by a ProcessHandle whose descriptor can be polled. Besides the result of a wait, the tests check
 * that the ended child was reaped, so that no zombie is left. Long-running children are killed by
 * the test instead of being waited out.
 */
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "desktop/posix/process.h"
#include "posix_fixtures.h"

namespace {

using posix::StartProgram;
using posix::WaitForProgram;
using posix_test::MakeScript;
using posix_test::ReadBack;
using testsupport::ScratchFolder;

// waitpid fails with ECHILD once the child is no longer there to be collected. A running child
// gives 0 and so false. An ended child that was not yet reaped is collected by this very call,
// which also returns false, so a second call would then return true.
bool Reaped(ui::ProcessId process) {
    return ::waitpid(static_cast<pid_t>(process), nullptr, WNOHANG) == -1 && errno == ECHILD;
}

class ProcessTest : public ::testing::Test {
protected:
    ScratchFolder folder{"clipmaven process"};
};

TEST_F(ProcessTest, OnlyAnExecutableFileIsStarted) {
    posix_test::WriteFile(folder / "plain.sh", "#!/bin/sh\ntrue\n", 0644);
    // In turn: nothing at the path, a folder, a script without execute permission, an empty path,
    // and a bare name that would be found only by a search of PATH.
    for (const std::string& path : std::vector<std::string>{
             folder / "missing", folder.Path(), folder / "plain.sh", std::string(), "true"}) {
        EXPECT_FALSE(StartProgram(path).has_value()) << path;
    }
}

TEST_F(ProcessTest, WaitsForTheEndAndReapsTheChild) {
    const std::optional<ui::ProcessId> process = StartProgram("/bin/true");
    ASSERT_TRUE(process.has_value());
    EXPECT_EQ(WaitForProgram(*process, ui::kInfinite), ui::kWaitObject0);
    EXPECT_TRUE(Reaped(*process));
}

TEST_F(ProcessTest, FiniteWaitForARunningProgramTimesOut) {
    // exec replaces the shell with sleep, so the process number belongs to sleep itself and
    // SIGKILL leaves no sleeping grandchild behind.
    MakeScript(folder / "sleeper", "exec sleep 5");
    const std::optional<ui::ProcessId> process = StartProgram(folder / "sleeper");
    ASSERT_TRUE(process.has_value());
    EXPECT_EQ(WaitForProgram(*process, 100), ui::kWaitTimeout);
    // The timed-out wait must leave the child in place, or the later wait would have nothing to
    // collect.
    EXPECT_FALSE(Reaped(*process));
    ASSERT_EQ(::kill(static_cast<pid_t>(*process), SIGKILL), 0);
    EXPECT_EQ(WaitForProgram(*process, ui::kInfinite), ui::kWaitObject0);
    EXPECT_TRUE(Reaped(*process));
}

TEST_F(ProcessTest, WaitForNoProcessFails) {
    // To waitpid, zero and negative numbers mean process groups, not single processes, so they
    // must not pass as process numbers.
    for (const ui::ProcessId process : {ui::ProcessId{0}, ui::ProcessId{-7}}) {
        EXPECT_EQ(WaitForProgram(process, 0), ui::kWaitFailed) << process;
    }
}

// The path is the program's name as it stands: blanks do not split it, and
// the program gets no argument, this environment and no stray descriptor.
TEST_F(ProcessTest, StartsThePathWholeWithoutArgumentsInThisEnvironment) {
    const std::string script = folder / "report args";
    const std::string out = folder / "out";
    // The script writes its argument count, its own name, the variable and the state of descriptor
    // 57, split by bars. The blank in its file name would show up as a split path or an extra
    // argument.
    MakeScript(script,
               "inherited=closed; [ -e /proc/self/fd/57 ] && inherited=open\n"
               "printf '%s|%s|%s|%s' \"$#\" \"$0\" \"$CLIPMAVEN_PROBE\" \"$inherited\" > '" +
                   out + "'");
    const posix_test::ScopedEnv probe("CLIPMAVEN_PROBE", "a b");
    const int stray = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(stray, 0);
    // dup2 leaves the copy without the close-on-exec flag, so the program would inherit 57 unless
    // StartProgram prevents it. The high number keeps clear of the descriptors the shell opens for
    // itself.
    ASSERT_EQ(::dup2(stray, 57), 57);
    const std::optional<ui::ProcessId> process = StartProgram(script);
    ::close(57);
    ::close(stray);
    ASSERT_TRUE(process.has_value());
    ASSERT_EQ(WaitForProgram(*process, ui::kInfinite), ui::kWaitObject0);
    EXPECT_EQ(ReadBack(out), "0|" + script + "|a b|closed");
}

TEST_F(ProcessTest, HandleBecomesReadableWhenTheProcessEnds) {
    MakeScript(folder / "sleeper", "exec sleep 5");
    const std::optional<ui::ProcessId> process = StartProgram(folder / "sleeper");
    ASSERT_TRUE(process.has_value());
    std::optional<posix::ProcessHandle> opened = posix::ProcessHandle::Open(*process);
    ASSERT_TRUE(opened.has_value());
    // The handle is moved out of the optional first, so the checks below also cover a moved
    // handle.
    posix::ProcessHandle handle = std::move(*opened);
    EXPECT_FALSE(handle.Ended());

    ASSERT_EQ(::kill(static_cast<pid_t>(*process), SIGKILL), 0);
    pollfd entry{handle.Fd(), POLLIN, 0};
    // The poll has no time limit, as the kill above makes the descriptor readable. The ended child
    // stays a zombie until Reap collects it.
    ASSERT_EQ(::poll(&entry, 1, -1), 1);
    EXPECT_TRUE(handle.Ended());
    handle.Reap();
    EXPECT_TRUE(Reaped(*process));
}

TEST_F(ProcessTest, HandleClosesItsDescriptor) {
    const std::optional<ui::ProcessId> process = StartProgram("/bin/true");
    ASSERT_TRUE(process.has_value());
    int fd = -1;
    {
        // The handle lives in an inner block so that its destructor runs before the descriptor
        // number is tested again; fcntl on a closed number returns -1. The program may still be
        // running when Reap is called, so the final check needs Reap to wait for its end.
        std::optional<posix::ProcessHandle> handle = posix::ProcessHandle::Open(*process);
        ASSERT_TRUE(handle.has_value());
        fd = handle->Fd();
        ASSERT_GE(::fcntl(fd, F_GETFD), 0);
        handle->Reap();
    }
    EXPECT_EQ(::fcntl(fd, F_GETFD), -1);
    EXPECT_TRUE(Reaped(*process));
}

}  // namespace
