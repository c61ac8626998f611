#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "settings/settings_access.h"
#include "settings/store_snapshot.h"

namespace settings {

class SettingsStore;
struct Change;

// What a batch's Commit does after the batch refused one of its changes (a
// Save or DeleteSection with a name or value that the store cannot hold).
enum class OnRefusal {
    // The refused changes are left out; Commit writes the others.
    kCommitTheRest,
    // Commit writes nothing and reports the first refusal, for as long as
    // the batch lives: a group of changes that only makes sense whole.
    kCommitNothing,
};

// A group of changes to the store, written by Commit as one atomic
// replacement of the file. Reads made through the batch see its own pending
// changes, so a sequence of reads and saves gives the results of the same
// saves made one by one. Other processes see either none or all of them, so
// that the tray program never reads a half-rewritten list.
// A batch that is destroyed without Commit changes nothing.
class SettingsBatch final : public SettingsAccess {
public:
    SettingsBatch(SettingsBatch&&) noexcept;
    SettingsBatch& operator=(SettingsBatch&&) noexcept;
    ~SettingsBatch() override;

    std::string Read(std::string_view section, std::string_view key) const override;
    std::string Read(std::string_view section, std::string_view key,
                     std::string_view fallback) const override;
    // Pending until Commit. Refused only for a name or value that the store
    // cannot hold (the same ones that SettingsStore::Save rejects).
    WriteResult Save(std::string_view section, std::string_view key,
                     std::string_view value) override;
    WriteResult DeleteSection(std::string_view section) override;

    // Applies the pending changes to the file as it is on disk now, under the
    // store's lock, and replaces it atomically. The batch is empty afterwards;
    // after a failed Commit its changes stay pending, so it can be retried.
    WriteResult Commit();
    // Commit, but only while the store still has the fingerprint `expected`
    // (checked under the lock); else nothing is written, the changes stay
    // pending and the result is a failure that WasChangedElsewhere.
    WriteResult CommitIf(const StoreFingerprint& expected);

    // The store as the batch read it at its start, or as its last Commit
    // left it.
    const StoreFingerprint& Fingerprint() const;

private:
    friend class SettingsStore;
    SettingsBatch(const SettingsStore& store, OnRefusal onRefusal);
    WriteResult Add(Change change);
    WriteResult Remember(WriteResult result);
    WriteResult CommitChecked(const StoreFingerprint* expected);

    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace settings
