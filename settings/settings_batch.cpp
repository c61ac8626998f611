#include "settings/settings_batch.h"

#include <optional>
#include <vector>

#include "settings/guarded.h"
#include "settings/ini_document.h"
#include "settings/settings_change.h"
#include "settings/settings_store.h"
#include "settings/store_file.h"
#include "settings/store_names.h"
#include "settings/store_update.h"

namespace settings {
namespace {

ini::Document LoadSnapshot(const std::filesystem::path& file, StoreFingerprint& fingerprint) {
    try {
        const StoreFileContent onDisk = store_file::ReadWhole(file);
        fingerprint = FingerprintOf(onDisk);
        if (onDisk && *onDisk) {
            return ini::Document::Parse(**onDisk);
        }
    } catch (...) {
        // An unreadable store reads as an empty one.
    }
    return {};
}

}  // namespace

struct SettingsBatch::State {
    std::filesystem::path file;
    std::chrono::milliseconds lockPatience{};
    OnRefusal onRefusal = OnRefusal::kCommitTheRest;
    ini::Document view;  // the store as loaded, with the pending changes applied
    std::vector<Change> pending;
    StoreFingerprint seen;
    std::optional<WriteFailure> firstRefusal;  // nothing while no change was refused
};

SettingsBatch::SettingsBatch(const SettingsStore& store, OnRefusal onRefusal)
    : state_(std::make_unique<State>()) {
    state_->file = store.File();
    state_->lockPatience = store.LockPatience();
    state_->onRefusal = onRefusal;
    state_->view = LoadSnapshot(state_->file, state_->seen);
}

// Defaulted here, where State is complete: the unique_ptr needs the full type to destroy it.
SettingsBatch::SettingsBatch(SettingsBatch&&) noexcept = default;
SettingsBatch& SettingsBatch::operator=(SettingsBatch&&) noexcept = default;
SettingsBatch::~SettingsBatch() = default;

std::string SettingsBatch::Read(std::string_view section, std::string_view key) const {
    return Read(section, key, {});
}

std::string SettingsBatch::Read(std::string_view section, std::string_view key,
                                std::string_view fallback) const {
    return GuardedRead(
        [&]() -> std::string {
            // A name that fails its check is treated like a missing key.
            if (!state_ || !CheckSectionName(section) || !CheckKeyName(key)) {
                return std::string(fallback);
            }
            return state_->view.Find(section, key).value_or(std::string(fallback));
        },
        fallback);
}

WriteResult SettingsBatch::Save(std::string_view section, std::string_view key,
                                std::string_view value) {
    // Remember stands outside the guard, so it sees whatever failure GuardedWrite returns, not
    // just those of Add.
    return Remember(GuardedWrite([&] { return Add(Change::Save(section, key, value)); }));
}

WriteResult SettingsBatch::DeleteSection(std::string_view section) {
    return Remember(GuardedWrite([&] { return Add(Change::DeleteSection(section)); }));
}

WriteResult SettingsBatch::Add(Change change) {
    if (!state_) {
        return WriteFailed("the batch has been moved away");
    }
    if (auto storable = CheckChange(change); !storable) {
        return WriteFailed(storable.error());
    }
    // The check comes first, so a refused change touches neither view nor queue. Apply must
    // precede the move, which may leave the change empty.
    state_->view.Apply(change);
    state_->pending.push_back(std::move(change));
    return {};
}

WriteResult SettingsBatch::Remember(WriteResult result) {
    if (!result && state_ && !state_->firstRefusal) {
        state_->firstRefusal = result.error();
    }
    return result;
}

WriteResult SettingsBatch::Commit() {
    return CommitChecked(nullptr);
}

WriteResult SettingsBatch::CommitIf(const StoreFingerprint& expected) {
    return CommitChecked(&expected);
}

const StoreFingerprint& SettingsBatch::Fingerprint() const {
    // Gives a moved-from batch something to refer to. Otherwise the reference leads into the
    // batch, where a later commit can change the value; copy it to keep the old one.
    static const StoreFingerprint kNone;
    return state_ ? state_->seen : kNone;
}

WriteResult SettingsBatch::CommitChecked(const StoreFingerprint* expected) {
    if (!state_) {
        return WriteFailed("the batch has been moved away");
    }
    if (state_->onRefusal == OnRefusal::kCommitNothing && state_->firstRefusal) {
        return common::Failure(*state_->firstRefusal);
    }
    if (state_->pending.empty()) {
        return {};
    }
    return GuardedWrite([&] {
        ini::Document committed;
        StoreFingerprint written;
        WriteResult result = UpdateStore(state_->file, state_->pending, &committed,
                                         {expected, &written, state_->lockPatience});
        if (result) {
            state_->view = std::move(committed);
            state_->pending.clear();
            state_->seen = written;
        }
        return result;
    });
}

}  // namespace settings
