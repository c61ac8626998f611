#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace large_copy {

// AddressSanitizer's operator new ends the process when its allocator runs
// out of address space, whatever allocator_may_return_null says, instead of
// throwing std::bad_alloc. Under it a copy that does not fit cannot fail the
// way the program does; the build without sanitizers runs those cases.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAllocationFailureEndsTheProcess = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAllocationFailureEndsTheProcess = true;
#else
inline constexpr bool kAllocationFailureEndsTheProcess = false;
#endif
#else
inline constexpr bool kAllocationFailureEndsTheProcess = false;
#endif

// Runs `body` in a child process whose address space may grow by no more
// than `headroom` bytes beyond what it has at the start, and returns what the
// body returned; nullopt when the child died instead (a crash, an abort) or
// did not end within `seconds`.
std::optional<std::string> RunWithHeadroom(std::size_t headroom,
                                           const std::function<std::string()>& body,
                                           unsigned seconds = 60);

}  // namespace large_copy
