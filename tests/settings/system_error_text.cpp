/*
 * Looks up the system's text for an error code, so that a test can search for it in a reason. The
 * platform selects one of two bodies; each uses only its own code and ignores the other.
 */
#include "tests/settings/system_error_text.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <cstring>
#endif

namespace settings::testing {

#ifdef _WIN32

std::string SystemErrorText(int, unsigned long windows_error) {
    wchar_t text[512];
    // Placeholders such as %1 stay as they are, since no arguments are passed for them. On failure
    // the length is 0 and the result is empty.
    DWORD length = ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                    nullptr, windows_error, 0, text, 512, nullptr);
    // The store leaves out the line break and the full stop at the end.
    while (length > 0 && (text[length - 1] == L'\n' || text[length - 1] == L'\r' ||
                          text[length - 1] == L' ' || text[length - 1] == L'.')) {
        --length;
    }
    // The first call only asks how many bytes the text needs.
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0,
                                           nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), narrow.data(), size, nullptr,
                          nullptr);
    return narrow;
}

#else

std::string SystemErrorText(int posix_error, unsigned long) {
    return std::strerror(posix_error);
}

#endif

}  // namespace settings::testing
