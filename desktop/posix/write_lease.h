#pragma once

namespace posix {

// Takes a write lease on an open file. The kernel grants it only while this
// is the file's one open descriptor on the whole machine, whichever process
// and user holds any other, so a granted lease proves that nobody has the
// file open. It lasts until the descriptor is closed; meanwhile any other
// open of the file waits for it (and one with O_NONBLOCK fails).
// False when another descriptor is open, and also when the file system or
// the system does not offer leases: the answer is then unknown, which must
// count as "in use".
bool TakeWriteLease(int fd);

}  // namespace posix
