// The main window writes only over the store it shows. Another Setup window,
// another program or the user's own hand may change the stored entries while
// the window is open; every command that writes first makes sure that the
// store is still what the window read, and otherwise shows the store afresh
// and tells the user, writing nothing.
#include "config/batch_changes.h"
#include "config/config_texts.h"
#include "config/form4.h"
#include "config/nameless_entries.h"
#include "config/setup_messages.h"
#include "config/stored_order.h"
#include "settings/readings.h"
#include "settings/store_layout.h"
#include "ui/message_box.h"

namespace config {

namespace {

// Another writer may come between the reading and the rewrite: a few tries.
constexpr int kOpeningTries = 3;

}  // namespace

// The entries as stored, in the list's order: a store whose entries stand in
// another order (written by hand, by another tool) is rewritten in that order
// first, in one batch, so that list position p is entry p + 1 again. Entries
// without a name (a count larger than the entries stored) are dropped in the
// same batch, so that the count is true and no empty line comes first.
void Form4::ShowStoredEntries() {
    for (int attempt = 1;; ++attempt) {
        auto changes = store_.BeginBatch(settings::OnRefusal::kCommitNothing);
        seen_ = changes.Fingerprint();
        int count =
            settings::LeadingNumber16(changes.Read(settings::kCountSection, settings::kNumberKey));
        const bool nameless = HasNamelessEntries(changes, count);
        if (nameless || !StoredInListOrder(changes, count)) {
            if (nameless) {
                count = DropNamelessEntries(changes, count);
            }
            SortKeepingHighlight(changes, List2, count);
            const settings::WriteResult result = changes.CommitIf(seen_);
            if (settings::WasChangedElsewhere(result) && attempt < kOpeningTries) {
                continue;
            }
            if (result) {
                seen_ = changes.Fingerprint();
            } else {
                ReportIfNotSaved(desktop_, result);
            }
        }
        List1.Clear();
        ListEntries(changes);
        return;
    }
}

void Form4::ShowStoreChangedElsewhere() {
    EditIndex = 0;
    ShowStoredEntries();
    SetEntryCommandsEnabled(false);
    ShowSetupMessage(desktop_, kChangedElsewhere, ui::MessageStyle::Exclamation);
}

bool Form4::StoreAsSeen(const settings::SettingsBatch& changes) {
    if (changes.Fingerprint() == seen_) {
        return true;
    }
    ShowStoreChangedElsewhere();
    return false;
}

settings::WriteResult Form4::CommitSeen(settings::SettingsBatch& changes) {
    settings::WriteResult result = changes.CommitIf(seen_);
    if (result) {
        seen_ = changes.Fingerprint();
    } else if (settings::WasChangedElsewhere(result)) {
        ShowStoreChangedElsewhere();
    }
    return result;
}

settings::WriteResult Form4::SaveSetting(std::string_view section, std::string_view key,
                                         std::string_view value) {
    auto changes = store_.BeginBatch(settings::OnRefusal::kCommitNothing);
    SaveInBatch(changes, section, key, value);
    const bool seen = changes.Fingerprint() == seen_;
    settings::WriteResult result = seen ? changes.CommitIf(seen_) : changes.Commit();
    if (settings::WasChangedElsewhere(result)) {
        return changes.Commit();
    }
    if (result && seen) {
        seen_ = changes.Fingerprint();
    }
    return result;
}

}  // namespace config
