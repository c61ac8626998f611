#pragma once

#include <sys/types.h>

namespace posix {

// True when a running process holds the file (by device and inode) open,
// and when no process can be looked at (no /proc): an unknown answer must
// not let a file in use be deleted. Single processes whose descriptors
// cannot be read are passed over.
bool OpenInAnyProcess(dev_t device, ino_t inode);

}  // namespace posix
