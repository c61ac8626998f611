#include "desktop/posix/write_lease.h"

#include <fcntl.h>

#include <csignal>

namespace posix {

bool TakeWriteLease(int fd) {
    // An open by another process while the lease lasts is announced to the
    // holder by a signal: SIGIO, which ends the program, unless another one
    // is set. SIGURG is ignored unless a program asks for it.
    if (::fcntl(fd, F_SETSIG, SIGURG) != 0) {
        return false;
    }
    return ::fcntl(fd, F_SETLEASE, F_WRLCK) == 0;
}

}  // namespace posix
