#pragma once

#include <optional>
#include <string>

#include "desktop/posix/unique_fd.h"
#include "ui/desktop.h"

namespace posix {

// Starts the program at an executable file's path, the path whole as its
// name and no arguments, without a shell, in this environment. None when the
// path names no executable file or the start fails.
std::optional<ui::ProcessId> StartProgram(const std::string& path);

// A process by a descriptor that becomes readable when it has ended.
class ProcessHandle {
public:
    static std::optional<ProcessHandle> Open(ui::ProcessId process);

    ProcessHandle(ProcessHandle&&) noexcept = default;
    ProcessHandle& operator=(ProcessHandle&&) noexcept = default;
    ProcessHandle(const ProcessHandle&) = delete;
    ProcessHandle& operator=(const ProcessHandle&) = delete;
    ~ProcessHandle() = default;

    // For poll and event loops: readable once the process has ended.
    int Fd() const { return fd_.Get(); }
    bool Ended() const;
    // Collects the ended child's exit status so that it leaves no zombie.
    // Meant for after Ended(); before it, waits for the end. Nothing happens
    // for a process that is not a child of this one.
    void Reap();

private:
    ProcessHandle(ui::ProcessId process, UniqueFd fd) : process_(process), fd_(std::move(fd)) {}

    ui::ProcessId process_ = 0;
    UniqueFd fd_;
};

// Waits until the process has ended (ui::kWaitObject0, and the child is
// reaped), a finite time-out has passed (ui::kWaitTimeout) or the wait fails
// (ui::kWaitFailed). A negative time-out waits without end.
int WaitForProgram(ui::ProcessId process, int timeoutMilliseconds);

}  // namespace posix
