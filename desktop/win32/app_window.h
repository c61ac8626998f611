#pragma once

#include <functional>

#include "desktop/win32/win32_api.h"

namespace desktop::win32 {

// The program's own hidden top-level window: the owner of the forms that
// stay out of the taskbar, the clipboard's owner, and the receiver of the
// taskbar's "TaskbarCreated" broadcast and of the program's own posted jobs.
class AppWindow {
public:
    AppWindow();
    AppWindow(const AppWindow&) = delete;
    AppWindow& operator=(const AppWindow&) = delete;
    ~AppWindow();

    HWND Handle() const { return window_; }

    void OnTaskbarCreated(std::function<void()> handler) { taskbarCreated_ = std::move(handler); }
    // Runs `job` with `value` from the message loop, after the current handler.
    void OnPosted(std::function<void(WPARAM)> job) { posted_ = std::move(job); }
    void Post(WPARAM value) const;

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND window_ = nullptr;
    UINT taskbarCreatedMessage_ = 0;
    std::function<void()> taskbarCreated_;
    std::function<void(WPARAM)> posted_;
};

}  // namespace desktop::win32
