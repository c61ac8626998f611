/*
 * Passes reads and writes to a batch and keeps the first refused write, which both ways of
 * committing then return instead of writing. Callers may therefore ignore the result of a single
 * write and check just the commit.
 */
#include "config/store_changes.h"

namespace config {

settings::WriteResult StoreChanges::Save(std::string_view section, std::string_view key,
                                         std::string_view value) {
    return Remember(batch_.Save(section, key, value));
}

settings::WriteResult StoreChanges::DeleteSection(std::string_view section) {
    return Remember(batch_.DeleteSection(section));
}

settings::WriteResult StoreChanges::Remember(settings::WriteResult result) {
    // firstRefusal_ tests true while nothing has been refused. Once it holds a refusal, later ones
    // do not replace it, and it is not reset, so the group can no longer commit.
    if (!result && firstRefusal_) {
        firstRefusal_ = result;
    }
    return result;
}

settings::WriteResult StoreChanges::Commit() {
    if (!firstRefusal_) {
        return firstRefusal_;
    }
    return batch_.Commit();
}

settings::WriteResult StoreChanges::CommitIf(const settings::StoreFingerprint& expected) {
    // An earlier refusal is reported before the fingerprint is looked at, even if the store has
    // changed as well.
    if (!firstRefusal_) {
        return firstRefusal_;
    }
    return batch_.CommitIf(expected);
}

void SaveIfChanged(settings::SettingsAccess& store, std::string_view section, std::string_view key,
                   std::string_view value) {
    // An empty value counts as stored only when the key exists.
    const bool stored =
        value.empty() ? store.Read(section, key, "-").empty() : store.Read(section, key) == value;
    // The result of Save is dropped here; when the store is a StoreChanges, a refusal still comes
    // out at its commit.
    if (!stored) {
        store.Save(section, key, value);
    }
}

}  // namespace config
