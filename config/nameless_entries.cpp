#include "config/nameless_entries.h"

#include <string>

#include "config/batch_changes.h"

#include "settings/readings.h"
#include "settings/store_layout.h"

namespace config {

namespace {

bool IsNameless(const settings::SettingsAccess& store, int n) {
    return store.Read(settings::TextSection(n), settings::kNameKey).empty();
}

void MoveEntry(settings::SettingsBatch& store, int from, int to) {
    const std::string fromSection = settings::TextSection(from);
    const std::string toSection = settings::TextSection(to);
    SaveInBatch(store, toSection, settings::kNameKey, store.Read(fromSection, settings::kNameKey));
    SaveInBatch(store, toSection, settings::kPathKey, store.Read(fromSection, settings::kPathKey));
}

// The highlighted entry (its number, 0 for none) once the entries before it
// that were dropped are gone; a dropped highlighted entry leaves none.
void FollowHighlight(settings::SettingsBatch& store, int highlighted, int dropped_before,
                     bool highlight_dropped) {
    if (highlight_dropped) {
        SaveInBatch(store, settings::kHighlightSection, settings::kNumberKey, "");
    } else if (dropped_before > 0) {
        SaveInBatch(store, settings::kHighlightSection, settings::kNumberKey,
                    settings::Decimal(highlighted - 1 - dropped_before));
    }
}

}  // namespace

bool HasNamelessEntries(const settings::SettingsAccess& store, int count) {
    for (int n = 1; n <= count; ++n) {
        if (IsNameless(store, n)) {
            return true;
        }
    }
    return false;
}

int DropNamelessEntries(settings::SettingsBatch& store, int count) {
    // A highlight that is no whole number or names no entry stays as it is.
    const std::string stored = store.Read(settings::kHighlightSection, settings::kNumberKey);
    const int position = settings::IsWholeNumber16(stored) ? settings::WholeText16(stored) : -1;
    const int highlighted = position >= 0 && position < count ? position + 1 : 0;
    int kept = 0;
    int dropped_before = 0;
    bool highlight_dropped = false;
    for (int n = 1; n <= count; ++n) {
        if (IsNameless(store, n)) {
            dropped_before += n < highlighted ? 1 : 0;
            highlight_dropped = highlight_dropped || n == highlighted;
            continue;
        }
        ++kept;
        if (kept != n) {
            MoveEntry(store, n, kept);
        }
    }
    for (int n = kept + 1; n <= count; ++n) {
        DeleteInBatch(store, settings::TextSection(n));
    }
    SaveInBatch(store, settings::kCountSection, settings::kNumberKey, settings::Decimal(kept));
    if (highlighted > 0) {
        FollowHighlight(store, highlighted, dropped_before, highlight_dropped);
    }
    return kept;
}

}  // namespace config
