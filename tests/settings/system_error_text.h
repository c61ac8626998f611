#pragma once

#include <string>

namespace settings::testing {

// The system's own words for an error, as the store quotes them in a failure's
// reason: the POSIX error's text, or on Windows the system message of the
// Windows error code.
std::string SystemErrorText(int posix_error, unsigned long windows_error);

}  // namespace settings::testing
