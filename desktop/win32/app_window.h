#pragma once

#include <functional>

#include "desktop/win32/win32_api.h"

namespace desktop::win32 {

// The program's own hidden top-level window: the owner of the forms that
// stay out of the taskbar, the clipboard's owner, and the receiver of the
// taskbar's "TaskbarCreated" broadcast, of the program's own posted jobs, and
// of WM_CLOSE from another program (the installer, taskkill) that wants this
// one to end. Its class is kClassName in every program of Clipmaven.
class AppWindow {
public:
    AppWindow();
    AppWindow(const AppWindow&) = delete;
    AppWindow& operator=(const AppWindow&) = delete;
    ~AppWindow();

    static constexpr wchar_t kClassName[] = L"Clipmaven.App";

    HWND Handle() const { return window_; }

    void OnTaskbarCreated(std::function<void()> handler) { taskbarCreated_ = std::move(handler); }
    // Runs when another program asks this one to close. The window itself
    // stays until the program ends.
    void OnCloseAsked(std::function<void()> handler) { closeAsked_ = std::move(handler); }
    // Runs `job` with `value` from the message loop, after the current handler.
    void OnPosted(std::function<void(WPARAM)> job) { posted_ = std::move(job); }
    void Post(WPARAM value) const;

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND window_ = nullptr;
    UINT taskbarCreatedMessage_ = 0;
    std::function<void()> taskbarCreated_;
    std::function<void()> closeAsked_;
    std::function<void(WPARAM)> posted_;
};

}  // namespace desktop::win32
