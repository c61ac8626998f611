#pragma once

// Faults of the system, made to order for one test binary: it defines write,
// fsync and getpwuid_r itself, so the store's calls reach these first. Each
// passes the call on to the C library unless a fault is armed for it.

namespace settings::testing {

enum class Fault {
    kWriteTakesNothing,  // write() to a regular file returns 0 without an error
    kFileFlushFails,     // fsync() of a regular file fails with the given error
    kFolderFlushFails,   // fsync() of a folder fails with the given error
    kNoUserEntry,        // getpwuid_r() finds no entry for the user
};

// Arms a fault for its lifetime; one at a time.
class ScopedFault {
public:
    explicit ScopedFault(Fault fault, int error = 0);
    ~ScopedFault();
    ScopedFault(const ScopedFault&) = delete;
    ScopedFault& operator=(const ScopedFault&) = delete;

    // How many calls the fault has struck.
    int Hits() const;
};

}  // namespace settings::testing
