#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace large_copy {

// Runs `body` in a child process whose address space may grow by no more
// than `headroom` bytes beyond what it has at the start, and returns what the
// body returned; nullopt when the child died instead (a crash, an abort) or
// did not end within `seconds`.
std::optional<std::string> RunWithHeadroom(std::size_t headroom,
                                           const std::function<std::string()>& body,
                                           unsigned seconds = 60);

}  // namespace large_copy
