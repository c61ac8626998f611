/*
 * Asks the system afresh on each call and keeps nothing in between; a failed memory query gives no
 * value, while a failed locale query gives a usable default.
 */
#include "desktop/win32/system_info.h"

#include "desktop/win32/wide_text.h"
#include "desktop/win32/win32_api.h"

namespace desktop::win32 {

std::optional<ui::MemoryStatus> ReadMemoryStatus() {
    MEMORYSTATUSEX status{};
    // GlobalMemoryStatusEx fails unless the structure's size is filled in before the call.
    status.dwLength = sizeof status;
    if (!::GlobalMemoryStatusEx(&status)) {
        return std::nullopt;
    }
    return ui::MemoryStatus{status.dwMemoryLoad, status.ullTotalPhys, status.ullAvailPhys};
}

std::string UserThousandsSeparator() {
    wchar_t separator[8] = {};
    const int length = ::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_STHOUSAND, separator,
                                         static_cast<int>(std::size(separator)));
    if (length <= 0) {
        return ",";
    }
    // The length counts the terminating character 0.
    return Narrow(std::wstring_view(separator, static_cast<std::size_t>(length - 1)));
}

}  // namespace desktop::win32
