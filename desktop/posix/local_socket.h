#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "desktop/posix/unique_fd.h"

namespace posix {

// A Unix domain stream socket at a path, for requests between two instances
// of one program of one user.

// Listens at the path (a stale socket left there is replaced), for the user
// alone, without blocking; invalid when it cannot.
UniqueFd ListenLocal(const std::string& path);

// The next waiting connection of a listening socket, without blocking;
// invalid when none waits.
UniqueFd AcceptLocal(int listener);

// Connects to the path, sends the request and waits up to the limit for an
// answer that starts with `expected`; false when none comes.
bool AskLocal(const std::string& path, std::string_view request, std::string_view expected,
              std::chrono::milliseconds limit);

}  // namespace posix
