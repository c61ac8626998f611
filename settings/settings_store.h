#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "settings/settings_access.h"
#include "settings/settings_batch.h"
#include "settings/store_file.h"

namespace settings {

// The per-user store of the application "Clipmaven": an INI-style text file.
//
// Every call stands alone: a Read parses what is on disk at that moment, and
// every Save or DeleteSection replaces the file atomically under an exclusive
// advisory lock held across its read-modify-write, so two processes never lose
// each other's changes and a reader never sees a torn file.
class SettingsStore final : public SettingsAccess {
public:
    static constexpr std::string_view kApplicationName = "Clipmaven";

    // The user's store at its default location.
    SettingsStore();
    // A store kept in the given file (tests, benchmarks). A writer waits up to
    // `lockPatience` for another holder of the store's lock.
    explicit SettingsStore(std::filesystem::path file,
                           std::chrono::milliseconds lockPatience = store_file::kLockPatience);

    // $XDG_CONFIG_HOME/clipmaven/settings.ini, with $HOME/.config standing in
    // for XDG_CONFIG_HOME when that is unset, empty or not absolute, and the
    // user database's home folder for HOME when that is. On Windows
    // %APPDATA%\Clipmaven\settings.ini. The empty path when there is no home
    // folder: such a store reads as empty and refuses every change.
    static std::filesystem::path DefaultLocation();

    const std::filesystem::path& File() const { return file_; }
    std::chrono::milliseconds LockPatience() const { return lockPatience_; }

    std::string Read(std::string_view section, std::string_view key) const override;
    std::string Read(std::string_view section, std::string_view key,
                     std::string_view fallback) const override;
    WriteResult Save(std::string_view section, std::string_view key,
                     std::string_view value) override;
    WriteResult DeleteSection(std::string_view section) override;

    // Starts a group of changes that Commit writes as one replacement.
    SettingsBatch BeginBatch(OnRefusal onRefusal = OnRefusal::kCommitTheRest);

private:
    friend class SettingsBatch;
    std::filesystem::path file_;
    std::chrono::milliseconds lockPatience_;
};

}  // namespace settings
