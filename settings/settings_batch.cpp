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
        const StoreFileContent on_disk = store_file::ReadWhole(file);
        fingerprint = FingerprintOf(on_disk);
        if (on_disk && *on_disk) {
            return ini::Document::Parse(**on_disk);
        }
    } catch (...) {
        // An unreadable store reads as an empty one.
    }
    return {};
}

}  // namespace

struct SettingsBatch::State {
    std::filesystem::path file;
    std::chrono::milliseconds lock_patience{};
    OnRefusal on_refusal = OnRefusal::kCommitTheRest;
    ini::Document view;  // the store as loaded, with the pending changes applied
    std::vector<Change> pending;
    StoreFingerprint seen;
    std::optional<WriteFailure> first_refusal;  // nothing while no change was refused
};

SettingsBatch::SettingsBatch(const SettingsStore& store, OnRefusal on_refusal)
    : state_(std::make_unique<State>()) {
    state_->file = store.File();
    state_->lock_patience = store.LockPatience();
    state_->on_refusal = on_refusal;
    state_->view = LoadSnapshot(state_->file, state_->seen);
}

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
            if (!state_ || !CheckSectionName(section) || !CheckKeyName(key)) {
                return std::string(fallback);
            }
            return state_->view.Find(section, key).value_or(std::string(fallback));
        },
        fallback);
}

WriteResult SettingsBatch::Save(std::string_view section, std::string_view key,
                                std::string_view value) {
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
    state_->view.Apply(change);
    state_->pending.push_back(std::move(change));
    return {};
}

WriteResult SettingsBatch::Remember(WriteResult result) {
    if (!result && state_ && !state_->first_refusal) {
        state_->first_refusal = result.error();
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
    static const StoreFingerprint kNone;
    return state_ ? state_->seen : kNone;
}

WriteResult SettingsBatch::CommitChecked(const StoreFingerprint* expected) {
    if (!state_) {
        return WriteFailed("the batch has been moved away");
    }
    if (state_->on_refusal == OnRefusal::kCommitNothing && state_->first_refusal) {
        return common::Failure(*state_->first_refusal);
    }
    if (state_->pending.empty()) {
        return {};
    }
    return GuardedWrite([&] {
        ini::Document committed;
        StoreFingerprint written;
        WriteResult result = UpdateStore(state_->file, state_->pending, &committed,
                                         {expected, &written, state_->lock_patience});
        if (result) {
            state_->view = std::move(committed);
            state_->pending.clear();
            state_->seen = written;
        }
        return result;
    });
}

}  // namespace settings
