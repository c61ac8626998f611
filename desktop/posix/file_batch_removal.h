#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace posix {

// How many threads RemoveClosedFiles should use for a list of this many names.
unsigned RemovalThreadsFor(std::size_t names);

// RemoveClosedFile for each of the names, on up to `threads` threads (the
// caller's own among them) sharing the one folder descriptor; result i tells
// whether names[i] was removed. With one thread the names are taken in the
// order given. Should a thread fail to start, the others do its share.
// The names are meant to be distinct, as a listing gives them: one given
// twice may be opened by two threads at once, and each then finds the file
// in use and keeps it.
std::vector<bool> RemoveClosedFiles(int folderFd, const std::vector<std::string>& names,
                                    unsigned threads);

}  // namespace posix
