/*
 * Starts programs and waits for their end. A process is watched through a pidfd, which polls as
 * readable once the process has ended, so one polling helper serves the instant check, the timed
 * wait and the endless wait. Waiting and reaping are separate steps: the poll shows the end, and
 * waitpid then collects the status of a child.
 */
#include "desktop/posix/process.h"

#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>

extern char** environ;

namespace posix {

namespace {

// stat follows links, so a link to a program counts. The regular-file test is needed because X_OK
// also succeeds on folders that may be searched.
bool IsExecutableFile(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

// The started program begins with default signal handling and no blocked
// signals, whatever this program has set up for itself, and with none of
// this program's descriptors beyond the standard three.
class SpawnSettings {
public:
    SpawnSettings() {
        ::posix_spawnattr_init(&attributes_);
        ::posix_spawn_file_actions_init(&actions_);
        sigset_t none;
        sigemptyset(&none);
        sigset_t all;
        sigfillset(&all);
        ::posix_spawnattr_setsigmask(&attributes_, &none);
        ::posix_spawnattr_setsigdefault(&attributes_, &all);
        ::posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
        ::posix_spawn_file_actions_addclosefrom_np(&actions_, STDERR_FILENO + 1);
    }
    // A copy would make two destructors destroy the same attributes and actions.
    SpawnSettings(const SpawnSettings&) = delete;
    SpawnSettings& operator=(const SpawnSettings&) = delete;
    ~SpawnSettings() {
        ::posix_spawn_file_actions_destroy(&actions_);
        ::posix_spawnattr_destroy(&attributes_);
    }

    const posix_spawnattr_t* Attributes() const { return &attributes_; }
    const posix_spawn_file_actions_t* Actions() const { return &actions_; }

private:
    posix_spawnattr_t attributes_;
    posix_spawn_file_actions_t actions_;
};

// Polls the descriptor, going on after signals for the time that is left.
int PollReadable(int fd, int timeoutMilliseconds) {
    using Clock = std::chrono::steady_clock;
    // Fixed once before the loop, so that repeated signals cannot stretch the wait. For a negative
    // time-out it is computed but not used.
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
    for (;;) {
        int wait = -1;
        if (timeoutMilliseconds >= 0) {
            // Rounded up: with 0.4 ms left, poll gets 1 and not 0, which would report a time-out
            // too early. The max keeps a passed deadline from turning negative, which poll takes
            // as endless.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
            wait = static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
        }
        pollfd entry{fd, POLLIN, 0};
        const int ready = ::poll(&entry, 1, wait);
        if (ready >= 0 || errno != EINTR) {
            return ready;
        }
    }
}

}  // namespace

std::optional<ui::ProcessId> StartProgram(const std::string& path) {
    if (!IsExecutableFile(path)) {
        return std::nullopt;
    }
    // The argument array needs writable characters, so the path is copied; the copy must live
    // until posix_spawn returns.
    std::string name = path;
    char* arguments[] = {name.data(), nullptr};
    const SpawnSettings settings;
    pid_t child = 0;
    if (::posix_spawn(&child, path.c_str(), settings.Actions(), settings.Attributes(), arguments,
                      environ) != 0) {
        return std::nullopt;
    }
    return child;
}

std::optional<ProcessHandle> ProcessHandle::Open(ui::ProcessId process) {
    // Zero and negative numbers name process groups in calls such as waitpid, so only positive ids
    // get a handle.
    if (process <= 0) {
        return std::nullopt;
    }
    UniqueFd fd(static_cast<int>(::syscall(SYS_pidfd_open, static_cast<pid_t>(process), 0)));
    if (!fd.Valid()) {
        return std::nullopt;
    }
    return ProcessHandle(process, std::move(fd));
}

// A time-out of 0 makes this a check that does not block; a failed poll (-1) counts as not ended.
bool ProcessHandle::Ended() const {
    return PollReadable(fd_.Get(), 0) > 0;
}

void ProcessHandle::Reap() {
    for (;;) {
        int status = 0;
        // WNOHANG gives 0 while the child still runs, its id once collected, and -1 with ECHILD
        // for a process that is no child, which ends the loop. EINTR goes round again.
        const pid_t reaped = ::waitpid(static_cast<pid_t>(process_), &status, WNOHANG);
        if (reaped > 0 || (reaped < 0 && errno != EINTR)) {
            return;
        }
        if (reaped == 0) {
            if (PollReadable(fd_.Get(), -1) < 0) {
                return;
            }
            // Never spin should the end show before the status can be had.
            ::poll(nullptr, 0, 1);
        }
    }
}

int WaitForProgram(ui::ProcessId process, int timeoutMilliseconds) {
    std::optional<ProcessHandle> handle = ProcessHandle::Open(process);
    if (!handle) {
        return ui::kWaitFailed;
    }
    // Every negative time-out is reduced to -1, the value poll defines as waiting without end.
    const int ready =
        PollReadable(handle->Fd(), timeoutMilliseconds < 0 ? -1 : timeoutMilliseconds);
    if (ready < 0) {
        return ui::kWaitFailed;
    }
    if (ready == 0) {
        return ui::kWaitTimeout;
    }
    handle->Reap();
    return ui::kWaitObject0;
}

}  // namespace posix
