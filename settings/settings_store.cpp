#include "settings/settings_store.h"

#include "settings/guarded.h"
#include "settings/ini_lookup.h"
#include "settings/settings_batch.h"
#include "settings/settings_change.h"
#include "settings/store_file.h"
#include "settings/store_names.h"
#include "settings/store_update.h"
#include "settings/value_escaping.h"

namespace settings {
namespace {

std::optional<std::string> ReadFromDisk(const std::filesystem::path& file, std::string_view section,
                                        std::string_view key) {
    if (!CheckSectionName(section) || !CheckKeyName(key)) {
        return std::nullopt;  // no such name can be stored
    }
    const auto onDisk = store_file::ReadWhole(file);
    if (!onDisk || !*onDisk) {
        return std::nullopt;
    }
    const auto written = ini::FindWrittenValue(**onDisk, section, key);
    if (!written) {
        return std::nullopt;
    }
    return ini::UnescapeValue(*written);
}

WriteResult Write(const SettingsStore& store, const Change& change) {
    if (auto storable = CheckChange(change); !storable) {
        return WriteFailed(storable.error());
    }
    UpdateCheck check;
    check.lockPatience = store.LockPatience();
    return UpdateStore(store.File(), std::span(&change, 1), nullptr, check);
}

}  // namespace

SettingsStore::SettingsStore() : SettingsStore(DefaultLocation()) {}

SettingsStore::SettingsStore(std::filesystem::path file, std::chrono::milliseconds lockPatience)
    : file_(std::move(file)), lockPatience_(lockPatience) {}

std::filesystem::path SettingsStore::DefaultLocation() {
    const std::filesystem::path folder = store_file::UserConfigFolder();
    if (folder.empty()) {
        return {};  // never a path relative to the current folder
    }
    return folder / store_file::StoreFolderName() / "settings.ini";
}

std::string SettingsStore::Read(std::string_view section, std::string_view key) const {
    return Read(section, key, {});
}

std::string SettingsStore::Read(std::string_view section, std::string_view key,
                                std::string_view fallback) const {
    // The fallback replaces only a nullopt: if ReadFromDisk returns an empty string, that empty
    // string is the answer.
    return GuardedRead(
        [&] { return ReadFromDisk(file_, section, key).value_or(std::string(fallback)); },
        fallback);
}

WriteResult SettingsStore::Save(std::string_view section, std::string_view key,
                                std::string_view value) {
    return GuardedWrite([&] { return Write(*this, Change::Save(section, key, value)); });
}

WriteResult SettingsStore::DeleteSection(std::string_view section) {
    return GuardedWrite([&] { return Write(*this, Change::DeleteSection(section)); });
}

SettingsBatch SettingsStore::BeginBatch(OnRefusal onRefusal) {
    return SettingsBatch(*this, onRefusal);
}

}  // namespace settings
