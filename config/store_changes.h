#pragma once

#include <string>
#include <string_view>

#include "settings/settings_access.h"
#include "settings/settings_batch.h"
#include "settings/settings_store.h"

namespace config {

// A group of reads and writes that reaches the store as one replacement, so
// that the tray program never reads a half-rewritten list. Reads see the
// store as it was at the start plus the group's own writes. When any write of
// the group is refused, Commit writes nothing and reports that refusal.
class StoreChanges final : public settings::SettingsAccess {
public:
    explicit StoreChanges(settings::SettingsStore& store) : batch_(store.BeginBatch()) {}

    std::string Read(std::string_view section, std::string_view key) const override {
        return batch_.Read(section, key);
    }
    std::string Read(std::string_view section, std::string_view key,
                     std::string_view fallback) const override {
        return batch_.Read(section, key, fallback);
    }
    settings::WriteResult Save(std::string_view section, std::string_view key,
                               std::string_view value) override;
    settings::WriteResult DeleteSection(std::string_view section) override;

    settings::WriteResult Commit();
    // Commit only while the store still has the fingerprint `expected`.
    settings::WriteResult CommitIf(const settings::StoreFingerprint& expected);
    // The store as the group read it at its start, or as its last commit left it.
    const settings::StoreFingerprint& Fingerprint() const { return batch_.Fingerprint(); }

private:
    settings::WriteResult Remember(settings::WriteResult result);

    settings::SettingsBatch batch_;
    settings::WriteResult firstRefusal_;
};

// Stores a value unless the key holds it already.
void SaveIfChanged(settings::SettingsAccess& store, std::string_view section, std::string_view key,
                   std::string_view value);

}  // namespace config
