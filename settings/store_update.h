#pragma once

#include <chrono>
#include <filesystem>
#include <span>

#include "settings/ini_document.h"
#include "settings/settings_access.h"
#include "settings/settings_change.h"
#include "settings/store_file.h"
#include "settings/store_snapshot.h"

namespace settings {

// The lock file beside the store's file.
std::filesystem::path LockFileFor(const std::filesystem::path& file);

// Applies the changes to the file as it is on disk now and replaces it
// atomically, all under the store's exclusive lock. A file that holds lines
// which are not UTF-8 text is first kept beside it as a copy, because the
// rewrite drops those lines. When `committed` is given it receives the
// document as written. The changes must be valid (see CheckChange).
//
// With `expected`, the store is changed only while it still has that
// fingerprint, checked under the lock; otherwise nothing is written and the
// result is a failure that WasChangedElsewhere. `written` receives the
// fingerprint of the store as the update leaves it. The update waits up to
// `lockPatience` for another holder of the lock.
struct UpdateCheck {
    const StoreFingerprint* expected = nullptr;
    StoreFingerprint* written = nullptr;
    std::chrono::milliseconds lockPatience = store_file::kLockPatience;
};
WriteResult UpdateStore(const std::filesystem::path& file, std::span<const Change> changes,
                        ini::Document* committed = nullptr, UpdateCheck check = {});

}  // namespace settings
