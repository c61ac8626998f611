/*
 * Appends text to the file that an environment variable names, opening the file anew for each
 * call.
 */
#include "desktop/win32/event_log.h"

#include <string>

#include "desktop/win32/unique_handle.h"
#include "desktop/win32/wide_text.h"
#include "desktop/win32/win32_api.h"

namespace desktop::win32 {

namespace {

std::wstring LogPath() {
    wchar_t buffer[MAX_PATH * 2];
    const DWORD length = ::GetEnvironmentVariableW(L"CLIPMAVEN_EVENT_LOG", buffer, MAX_PATH * 2);
    // On success the length excludes the ending zero; for a buffer too small it is the size
    // needed. With 520 units, 519 characters still fit, and a longer value counts as no path.
    return length > 0 && length < MAX_PATH * 2 ? std::wstring(buffer, length) : std::wstring();
}

}  // namespace

void LogEvent(std::string_view line) {
    // Looked up once, at the first call; a later change of the variable has no effect.
    static const std::wstring path = LogPath();
    if (path.empty()) {
        return;
    }
    // Appending: the two programs share the file.
    const UniqueHandle file(::CreateFileW(path.c_str(), FILE_APPEND_DATA,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) {
        return;
    }
    // WriteFile requires this count when no OVERLAPPED is passed.
    DWORD written = 0;
    ::WriteFile(file.Get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

}  // namespace desktop::win32
