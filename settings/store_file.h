#pragma once

// The file operations beneath the settings store. This header is the same on
// every platform; posix_file.cpp implements it for Linux and other POSIX systems,
// win32_file.cpp for Windows.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "settings/settings_access.h"

namespace settings::store_file {

// The folder in which per-user configuration lives: always an absolute path,
// or the empty path when the user has no known home folder.
std::filesystem::path UserConfigFolder();

// The name of the store's own folder inside UserConfigFolder(), spelt as is
// usual on the platform.
std::string_view StoreFolderName();

struct ReadOutcome {
    enum class Status { kRead, kMissing, kFailed };
    Status status = Status::kMissing;
    std::string content;
    std::string reason;  // why it failed
};

// The whole content of a regular file as it is on disk now.
ReadOutcome ReadWhole(const std::filesystem::path& file);

// Creates the folder and its missing parents, each private to the user.
WriteResult EnsureFolder(const std::filesystem::path& folder);

// An exclusive advisory lock on a lock file (created when missing), held from
// construction until destruction. While another holder has it, the
// constructor waits up to `patience` for it and then gives up, with a Failure
// that says so. The lock is released by the system when the holding process
// dies.
class ExclusiveLock {
public:
    ExclusiveLock(const std::filesystem::path& lock_file, std::chrono::milliseconds patience);
    ~ExclusiveLock();
    ExclusiveLock(const ExclusiveLock&) = delete;
    ExclusiveLock& operator=(const ExclusiveLock&) = delete;

    bool Held() const { return handle_ >= 0; }
    const std::string& Failure() const { return failure_; }

private:
    std::intptr_t handle_ = -1;
    std::string failure_;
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
WriteResult ReplaceAtomically(const std::filesystem::path& file, std::string_view content);

enum class CreateOutcome { kCreated, kNameTaken, kFailed };

// Creates a new private file with `content`; never overwrites an existing one.
CreateOutcome CreateNewFile(const std::filesystem::path& file, std::string_view content,
                            std::string& failure);

}  // namespace settings::store_file
