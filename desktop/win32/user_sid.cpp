/*
 * Opens the process token, copies its user record into a byte buffer and turns the SID in it into
 * text; a failure at any step gives an empty string.
 */
#include "desktop/win32/user_sid.h"

#include <vector>

#include "desktop/win32/unique_handle.h"
#include "desktop/win32/win32_api.h"

#include <sddl.h>

namespace desktop::win32 {

namespace {

std::vector<unsigned char> TokenUserRecord(HANDLE token) {
    // The first call passes no buffer and only reports the size needed; the second one fills the
    // record.
    DWORD size = 0;
    ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<unsigned char> record(size);
    if (size == 0 || ::GetTokenInformation(token, TokenUser, record.data(), size, &size) == FALSE) {
        return {};
    }
    return record;
}

}  // namespace

std::wstring CurrentUserSid() {
    HANDLE opened = nullptr;
    if (::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &opened) == FALSE) {
        return {};
    }
    const UniqueHandle token(opened);
    const std::vector<unsigned char> record = TokenUserRecord(token.Get());
    if (record.empty()) {
        return {};
    }
    // The SID pointer leads into record, which must therefore outlive the conversion below.
    const auto* user = reinterpret_cast<const TOKEN_USER*>(record.data());
    wchar_t* text = nullptr;
    if (::ConvertSidToStringSidW(user->User.Sid, &text) == FALSE) {
        return {};
    }
    std::wstring sid(text);
    ::LocalFree(text);
    return sid;
}

}  // namespace desktop::win32
