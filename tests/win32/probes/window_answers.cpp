// window_answers: sends WM_NULL, as a broadcast does, to every top-level
// window of a Clipmaven program (class "Clipmaven.*"), one window at a time
// with a time-out of 5 s each. (Other programs' windows are left out: one
// of them that hangs must not fail a test of ours.) Prints one line per
// window ("answered" or "no answer", the program's file name, the window's
// class) and exits with the number of windows that did not answer.
#include <cstdio>
#include <string>
#include <vector>

#include "desktop/win32/win32_api.h"

namespace {

constexpr UINT kTimeoutMilliseconds = 5000;

std::wstring ProgramOf(HWND window) {
    DWORD id = 0;
    ::GetWindowThreadProcessId(window, &id);
    HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
    if (process == nullptr) {
        return L"?";
    }
    std::wstring path(MAX_PATH, L'\0');
    DWORD length = MAX_PATH;
    if (!::QueryFullProcessImageNameW(process, 0, path.data(), &length)) {
        length = 0;
    }
    ::CloseHandle(process);
    path.resize(length);
    return path.substr(path.find_last_of(L'\\') + 1);
}

std::wstring ClassOf(HWND window) {
    wchar_t name[256] = {};
    ::GetClassNameW(window, name, 256);
    return name;
}

BOOL CALLBACK Collect(HWND window, LPARAM windows) {
    reinterpret_cast<std::vector<HWND>*>(windows)->push_back(window);
    return TRUE;
}

}  // namespace

int wmain() {
    std::vector<HWND> windows;
    ::EnumWindows(&Collect, reinterpret_cast<LPARAM>(&windows));
    int silent = 0;
    for (HWND window : windows) {
        const std::wstring className = ClassOf(window);
        if (className.rfind(L"Clipmaven.", 0) != 0) {
            continue;
        }
        DWORD_PTR result = 0;
        const bool answered = ::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL,
                                                    kTimeoutMilliseconds, &result) != 0;
        if (!answered) {
            ++silent;
        }
        std::wprintf(L"%ls %ls %ls\n", answered ? L"answered" : L"no answer",
                     ProgramOf(window).c_str(), className.c_str());
    }
    std::fflush(stdout);
    return silent;
}
