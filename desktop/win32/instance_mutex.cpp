#include "desktop/win32/instance_mutex.h"

#include "desktop/win32/user_sid.h"
#include "desktop/win32/wide_text.h"

namespace desktop::win32 {

std::wstring InstanceMutexName(const std::string& programName) {
    std::wstring name = L"Local\\Clipmaven." + Widen(programName);
    if (const std::wstring user = CurrentUserSid(); !user.empty()) {
        name += L"." + user;
    }
    return name;
}

InstanceMutex::InstanceMutex(const std::string& programName) {
    const std::wstring name = InstanceMutexName(programName);
    mutex_.Reset(::CreateMutexW(nullptr, FALSE, name.c_str()));
    const DWORD error = ::GetLastError();
    // A name taken by another kind of object, or refused to us, is another
    // instance's too.
    another_ = !mutex_.Valid() || error == ERROR_ALREADY_EXISTS;
    if (another_) {
        mutex_.Reset();
    }
}

}  // namespace desktop::win32
