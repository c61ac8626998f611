/*
 * Starts programs and waits for them by process id. Start keeps each process handle in `started_`,
 * because Windows may give an id to another process once the old one has ended and its handles are
 * closed. Wait opens a second handle for the wait itself and drops the kept one on every outcome
 * past the id check except a timeout.
 */
#include "desktop/win32/processes.h"

#include <limits>
#include <vector>

#include "desktop/win32/wide_text.h"

namespace desktop::win32 {

std::wstring QuotedCommandLine(const std::wstring& path) {
    return L"\"" + path + L"\"";
}

std::optional<ui::ProcessId> Processes::Start(const std::string& path) {
    if (path.empty()) {
        return std::nullopt;
    }
    const std::wstring application = Widen(path);
    // CreateProcessW may write into the command line: it gets its own copy.
    const std::wstring quoted = QuotedCommandLine(application);
    // The range leaves out the string's terminator, so it is appended separately.
    std::vector<wchar_t> commandLine(quoted.begin(), quoted.end());
    commandLine.push_back(L'\0');
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION started{};
    if (!::CreateProcessW(application.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                          nullptr, nullptr, &startup, &started)) {
        return std::nullopt;
    }
    ::CloseHandle(started.hThread);
    started_[started.dwProcessId] = UniqueHandle(started.hProcess);
    return static_cast<ui::ProcessId>(started.dwProcessId);
}

int Processes::Wait(ui::ProcessId process, int timeoutMilliseconds, const HandleWait& wait) {
    // An id beyond 32 bits would be cut by the cast below and name a different process:
    // 0x100000001 would become 1.
    if (process <= 0 || process > std::numeric_limits<DWORD>::max()) {
        return ui::kWaitFailed;
    }
    const auto id = static_cast<DWORD>(process);
    // SYNCHRONIZE is the only right a wait needs. The id need not come from Start.
    const UniqueHandle handle(::OpenProcess(SYNCHRONIZE, FALSE, id));
    if (!handle.Valid()) {
        started_.erase(id);
        return ui::kWaitFailed;
    }
    // -1 is INFINITE.
    const auto milliseconds = static_cast<DWORD>(timeoutMilliseconds);
    const DWORD result =
        wait ? wait(handle.Get(), milliseconds) : ::WaitForSingleObject(handle.Get(), milliseconds);
    switch (result) {
        case WAIT_OBJECT_0:
            started_.erase(id);
            return ui::kWaitObject0;
        // The process is still running, so its kept handle stays and the caller can wait again
        // with the same id.
        case WAIT_TIMEOUT:
            return ui::kWaitTimeout;
        default:
            started_.erase(id);
            return ui::kWaitFailed;
    }
}

}  // namespace desktop::win32
