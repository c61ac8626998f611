#pragma once

#include <string>

namespace desktop::win32 {

// The security identifier of the user this process runs as, in its text
// form ("S-1-5-21-..."); empty when the process token cannot tell it.
std::wstring CurrentUserSid();

}  // namespace desktop::win32
