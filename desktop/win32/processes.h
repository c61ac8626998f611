#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "desktop/win32/unique_handle.h"
#include "ui/desktop.h"

namespace desktop::win32 {

// Programs started by path and waited for.
class Processes {
public:
    Processes() = default;
    Processes(const Processes&) = delete;
    Processes& operator=(const Processes&) = delete;

    // Starts the program at `path` with a normal window that gets the focus.
    // The path is the application's name itself, never searched for along
    // its blanks, so "C:\Program Files\x.exe" cannot start "C:\Program.exe".
    std::optional<ui::ProcessId> Start(const std::string& path);
    // How a process handle is waited for: handle, milliseconds (INFINITE: no
    // limit) -> WAIT_OBJECT_0, WAIT_TIMEOUT or WAIT_FAILED.
    using HandleWait = std::function<DWORD(HANDLE, DWORD)>;
    // Opens the process by its id for waiting, waits with `wait` (by default
    // WaitForSingleObject; kInfinite: no time limit) and closes the handles
    // afterwards: the one opened for the wait and, once the process has
    // ended, the one the start kept so that the id stayed valid.
    // kWaitObject0, kWaitTimeout or kWaitFailed.
    int Wait(ui::ProcessId process, int timeoutMilliseconds, const HandleWait& wait = {});

    // How many started programs' handles are kept, waiting for a wait.
    std::size_t KeptHandles() const { return started_.size(); }

private:
    // The process handles of the started programs, by process id.
    std::map<DWORD, UniqueHandle> started_;
};

// The command line of a program started by its path alone: the path in
// double quotation marks.
std::wstring QuotedCommandLine(const std::wstring& path);

}  // namespace desktop::win32
