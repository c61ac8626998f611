#pragma once

#include <string>

namespace posix {

// Deletes the entry `name` (no separator) of an open folder when it is a
// regular file of the user's, writable for its owner, and open nowhere: in
// no process of any user. A link is never followed and never removed.
bool RemoveClosedFile(int folderFd, const std::string& name);

}  // namespace posix
