/*
 * Owns at most one kernel handle, which moves from object to object but is never copied, so that
 * two owners cannot close the same one.
 */
#pragma once

#include <utility>

#include "desktop/win32/win32_api.h"

namespace desktop::win32 {

// A kernel handle that is closed when it goes. Both null and
// INVALID_HANDLE_VALUE stand for no handle.
class UniqueHandle {
public:
    UniqueHandle() = default;
    explicit UniqueHandle(HANDLE handle) : handle_(handle) {}
    // The source is left with null, so its destructor closes nothing.
    UniqueHandle(UniqueHandle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other) {
            Reset(std::exchange(other.handle_, nullptr));
        }
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    ~UniqueHandle() { Reset(); }

    HANDLE Get() const { return handle_; }
    bool Valid() const { return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE; }
    // The old handle is closed before the new one is stored, so the handle already held must not
    // be passed in.
    void Reset(HANDLE handle = nullptr) {
        if (Valid()) {
            ::CloseHandle(handle_);
        }
        handle_ = handle;
    }

private:
    HANDLE handle_ = nullptr;
};

}  // namespace desktop::win32
