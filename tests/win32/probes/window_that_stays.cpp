// window_that_stays FILE: a hidden window of the class that every Clipmaven
// program has, which ignores WM_CLOSE: a program that does not end when
// asked. Makes FILE once the window exists, then runs until it is killed.
#include "desktop/win32/app_window.h"
#include "desktop/win32/win32_api.h"

namespace {

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        return 0;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR readyFile, int) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &Procedure;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = desktop::win32::AppWindow::kClassName;
    ::RegisterClassExW(&windowClass);
    ::CreateWindowExW(0, windowClass.lpszClassName, L"Stays", WS_POPUP, 0, 0, 0, 0, nullptr,
                      nullptr, instance, nullptr);
    ::CloseHandle(::CreateFileW(readyFile, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        ::DispatchMessageW(&message);
    }
    return 0;
}
