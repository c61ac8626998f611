/*
 * Defines write, fsync and getpwuid_r for the whole test binary. ScopedFault sets shared atomics,
 * and each function asks Strikes whether its own fault is armed, then returns the made-up result
 * or calls the C library's version.
 */
#include "tests/settings/interposed_calls.h"

#include <dlfcn.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <optional>

namespace settings::testing {
namespace {

// A writer that retries a write of nothing for ever is let through after
// this many, so that its test ends (and fails, since the save succeeds).
constexpr int kMaxZeroWrites = 1000;

std::atomic<bool> armed{false};
std::atomic<Fault> armed_fault{Fault::kWriteTakesNothing};
std::atomic<int> armed_error{0};
std::atomic<int> hits{0};

// Counts a hit as it answers, so callers check the file type first; otherwise calls that go
// through would be counted.
bool Strikes(Fault fault) {
    if (!armed || armed_fault != fault) {
        return false;
    }
    ++hits;
    return true;
}

std::optional<mode_t> TypeOf(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        return std::nullopt;
    }
    return info.st_mode & S_IFMT;
}

// RTLD_NEXT skips this binary's own definition. Without it, write would find and call itself
// without end.
template <typename Function>
Function* Real(const char* name) {
    return reinterpret_cast<Function*>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

// armed is set last, so no call meets the new fault with the old error or count.
ScopedFault::ScopedFault(Fault fault, int error) {
    armed_fault = fault;
    armed_error = error;
    hits = 0;
    armed = true;
}

ScopedFault::~ScopedFault() {
    armed = false;
}

int ScopedFault::Hits() const {
    return hits;
}

}  // namespace settings::testing

using settings::testing::Fault;

extern "C" ssize_t write(int fd, const void* data, size_t size) {
    static auto* real = settings::testing::Real<ssize_t(int, const void*, size_t)>("write");
    if (settings::testing::TypeOf(fd) == S_IFREG &&
        settings::testing::hits < settings::testing::kMaxZeroWrites &&
        settings::testing::Strikes(Fault::kWriteTakesNothing)) {
        return 0;
    }
    return real(fd, data, size);
}

extern "C" int fsync(int fd) {
    static auto* real = settings::testing::Real<int(int)>("fsync");
    const auto type = settings::testing::TypeOf(fd);
    const bool strikes = (type == S_IFREG && settings::testing::Strikes(Fault::kFileFlushFails)) ||
                         (type == S_IFDIR && settings::testing::Strikes(Fault::kFolderFlushFails));
    if (strikes) {
        errno = settings::testing::armed_error;
        return -1;
    }
    return real(fd);
}

extern "C" int getpwuid_r(uid_t uid, passwd* entry, char* buffer, size_t size, passwd** result) {
    static auto* real =
        settings::testing::Real<int(uid_t, passwd*, char*, size_t, passwd**)>("getpwuid_r");
    if (settings::testing::Strikes(Fault::kNoUserEntry)) {
        *result = nullptr;
        // Zero with a null result is how POSIX reports a user without an entry; a failure would
        // return an error number.
        return 0;
    }
    return real(uid, entry, buffer, size, result);
}
