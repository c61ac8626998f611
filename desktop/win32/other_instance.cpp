/*
 * Collects the visible top-level form windows of other processes, recognised by their window
 * class, and then raises them one by one.
 */
#include "desktop/win32/other_instance.h"

#include <vector>

#include "desktop/win32/win32_api.h"

namespace desktop::win32 {

namespace {

constexpr wchar_t kFormClass[] = L"Clipmaven.Form";

bool IsOtherInstanceForm(HWND window) {
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    if (process == ::GetCurrentProcessId() || !::IsWindowVisible(window)) {
        return false;
    }
    wchar_t name[64] = {};
    return ::GetClassNameW(window, name, 64) > 0 && ::lstrcmpW(name, kFormClass) == 0;
}

// Returning TRUE keeps the enumeration going after a match. `found` points to the caller's vector,
// which outlives the synchronous EnumWindows call.
BOOL CALLBACK Collect(HWND window, LPARAM found) {
    if (IsOtherInstanceForm(window)) {
        reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
    }
    return TRUE;
}

}  // namespace

void BringOtherInstanceWindowsForward() {
    std::vector<HWND> forms;
    ::EnumWindows(&Collect, reinterpret_cast<LPARAM>(&forms));
    // EnumWindows lists windows from the top down, so raising them in reverse keeps their
    // stacking: with A above B, B is raised first and A ends on top.
    for (auto form = forms.rbegin(); form != forms.rend(); ++form) {
        const HWND front = ::GetLastActivePopup(*form);
        ::SetWindowPos(front, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        ::SetForegroundWindow(front);
    }
}

}  // namespace desktop::win32
