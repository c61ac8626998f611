#pragma once

namespace posix {

// Gives the pages of freed heap memory back to the system. A program that
// has just dropped many small blocks (a parsed settings store of thousands of
// entries) otherwise keeps them resident: the allocator returns only the top
// of the heap by itself.
void ReturnFreedMemory();

}  // namespace posix
