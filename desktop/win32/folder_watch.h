#pragma once

#include <functional>
#include <string>
#include <thread>

#include "desktop/win32/unique_handle.h"
#include "desktop/win32/win32_api.h"

namespace desktop::win32 {

// Watches a folder for files that are created, renamed, removed or written
// (FindFirstChangeNotification) and runs `changed` from the message loop of
// the thread that made the watch. Until the folder exists its nearest
// existing parent is watched with its whole tree.
class FolderWatch {
public:
    FolderWatch(const std::string& folder, std::function<void()> changed);
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;
    ~FolderWatch();

    bool Watching() const { return change_ != INVALID_HANDLE_VALUE; }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Wait();

    std::function<void()> changed_;
    HWND window_ = nullptr;
    HANDLE change_ = INVALID_HANDLE_VALUE;  // closed by FindCloseChangeNotification
    UniqueHandle stop_;
    std::thread waiter_;
};

}  // namespace desktop::win32
