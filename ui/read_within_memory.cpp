/*
 * Turns a std::bad_alloc from the read into a TooLarge failure; other exceptions pass through.
 */
#include "ui/read_within_memory.h"

#include <new>

namespace ui {

FileRead ReadWithinMemory(const std::function<FileRead()>& read) {
    try {
        return read();
    } catch (const std::bad_alloc&) {
        return common::Failure(ReadFailure::TooLarge);
    }
}

}  // namespace ui
