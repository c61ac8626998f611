#pragma once

// The file operations beneath the settings store. This header is the same on
// every platform; posix_file.cpp implements it for Linux and other POSIX systems,
// win32_file.cpp for Windows.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "common/result.h"

namespace settings::store_file {

// The outcome of a file operation: its value, or why it failed, as a text
// that names the file and the system's reason.
template <typename T = void>
using FileResult = common::Result<T, std::string>;

// The folder in which per-user configuration lives: always an absolute path,
// or the empty path when the user has no known home folder.
std::filesystem::path UserConfigFolder();

// The name of the store's own folder inside UserConfigFolder(), spelt as is
// usual on the platform.
std::string_view StoreFolderName();

// The whole content of a regular file as it is on disk now; nothing when
// there is no file.
FileResult<std::optional<std::string>> ReadWhole(const std::filesystem::path& file);

// Creates the folder and its missing parents, each private to the user.
FileResult<> EnsureFolder(const std::filesystem::path& folder);

// An exclusive advisory lock on a lock file (created when missing), held
// until the lock is destroyed. The lock is released by the system when the
// holding process dies.
class ExclusiveLock {
public:
    // While another holder has the lock, waits up to `patience` for it and
    // then gives up, with a reason that says so.
    static FileResult<ExclusiveLock> Take(const std::filesystem::path& lockFile,
                                          std::chrono::milliseconds patience);

    ~ExclusiveLock() { Release(); }
    ExclusiveLock(ExclusiveLock&& other) noexcept : handle_(std::exchange(other.handle_, -1)) {}
    ExclusiveLock& operator=(ExclusiveLock&& other) noexcept {
        if (this != &other) {
            Release();
            handle_ = std::exchange(other.handle_, -1);
        }
        return *this;
    }
    ExclusiveLock(const ExclusiveLock&) = delete;
    ExclusiveLock& operator=(const ExclusiveLock&) = delete;

private:
    explicit ExclusiveLock(std::intptr_t handle) : handle_(handle) {}
    // Closing the lock file's handle releases the lock.
    void Release() noexcept;

    std::intptr_t handle_ = -1;
};

// The temporary file that ReplaceAtomically writes beside `file`.
std::filesystem::path TemporaryFileFor(const std::filesystem::path& file);

// How long a writer waits for the store's lock before it reports failure: long
// enough for any other writer's whole read, rewrite and flush.
inline constexpr std::chrono::milliseconds kLockPatience{5000};

// Writes `content` to the temporary file, flushes it to the disk and renames
// it over `file`, so that readers see either the old or the new content. The
// new file is private to the user. A `file` that the user made read-only is
// refused. On failure `file` is left as it was and the temporary file is
// removed, except when only the flush of the folder after the rename failed:
// `file` then holds the new content, which a crash of the system could undo.
// Callers hold the store's lock.
FileResult<> ReplaceAtomically(const std::filesystem::path& file, std::string_view content);

enum class Creation { kCreated, kNameTaken };

// Creates a new private file with `content`; never overwrites an existing
// one, whose name is then taken.
FileResult<Creation> CreateNewFile(const std::filesystem::path& file, std::string_view content);

}  // namespace settings::store_file
