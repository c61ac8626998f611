// Saving an entry from the editor: the entry is stored, the stored list is
// rewritten in the main window's order and the highlight keeps naming its
// entry. All of it reaches the store as one replacement.
#include <cstdint>
#include <limits>

#include "config/batch_changes.h"
#include "config/config_texts.h"
#include "config/form2.h"
#include "config/form4.h"
#include "config/highlight_moves.h"
#include "config/setup_messages.h"
#include "config/sort_stored_entries.h"
#include "settings/readings.h"
#include "settings/store_layout.h"
#include "ui/message_box.h"

namespace config {

namespace {

// Counts and positions are 16-bit numbers in the store.
constexpr int kMostEntries = std::numeric_limits<std::int16_t>::max();

void SaveHighlight(settings::SettingsBatch& store, int position) {
    SaveInBatch(store, settings::kHighlightSection, settings::kNumberKey,
                settings::Decimal(position));
}

// Brings a stored position beyond the last entry back to the last entry.
void KeepHighlightInRange(settings::SettingsBatch& store) {
    const std::string highlight = store.Read(settings::kHighlightSection, settings::kNumberKey);
    const int count =
        settings::LeadingNumber16(store.Read(settings::kCountSection, settings::kNumberKey));
    if (!highlight.empty() && settings::WholeText32(highlight) > count - 1) {
        SaveHighlight(store, count - 1);
    }
}

}  // namespace

void Form2::SaveEntry() {
    const std::int16_t editIndex = main_.EditIndex;
    auto changes = main_.Store().BeginBatch(settings::OnRefusal::kCommitNothing);
    if (!main_.StoreAsSeen(changes)) {
        highlightOnOpen_ = false;
        Unload();
        return;
    }
    if (editIndex == 0 && settings::LeadingNumber16(changes.Read(
                              settings::kCountSection, settings::kNumberKey)) >= kMostEntries) {
        ShowSetupMessage(main_.Desktop(), kMenuFull, ui::MessageStyle::Exclamation);
        return;
    }
    const std::string countLine = main_.Label2.Caption();
    const std::string highlightLine = main_.Label3.Caption();
    const ListChange change = editIndex != 0 ? SaveEditedEntry(changes) : SaveAddedEntry(changes);
    const settings::WriteResult result = main_.CommitSeen(changes);
    if (settings::WasChangedElsewhere(result)) {
        // The main window shows the store afresh; the editor's work is void.
        highlightOnOpen_ = false;
        Unload();
        return;
    }
    if (ReportIfNotSaved(main_.Desktop(), result)) {
        UndoListChange(change);
        main_.Label2.SetCaption(countLine);
        main_.Label3.SetCaption(highlightLine);
        main_.EditIndex = editIndex;
        return;
    }
    highlightOnOpen_ = false;
    Unload();
}

void Form2::UndoListChange(const ListChange& change) {
    if (change.inserted >= 0) {
        main_.List1.RemoveItem(change.inserted);
    }
    if (change.removed >= 0) {
        main_.List1.AddItem(change.removedText, change.removedTieBreak);
    }
}

Form2::ListChange Form2::SaveEditedEntry(settings::SettingsBatch& store) {
    const int edited = main_.EditIndex;
    const std::string section = settings::TextSection(edited);
    SaveInBatch(store, section, settings::kNameKey, Text1.Text());
    SaveInBatch(store, section, settings::kPathKey, Text2.Text());
    const int from = edited - 1;
    ListChange change{-1, from, main_.List1.List(from), main_.List1.TieBreak(from)};
    if (!main_.List1.RemoveItem(from)) {
        change.removed = -1;
    }
    const int to = main_.List1.AddItem(Text1.Text(), Text2.Text());
    change.inserted = to;
    SortStoredEntries(
        store, main_.List2,
        settings::LeadingNumber16(store.Read(settings::kCountSection, settings::kNumberKey)));
    main_.EditIndex = 0;
    if (Check1.Checked()) {
        SaveHighlight(store, to);
    } else if (!highlightOnOpen_) {
        KeepHighlightOnEditedEntry(store, from, to);
    }
    main_.ShowHighlight(store);
    if (highlightOnOpen_ && !Check1.Checked()) {
        SaveInBatch(store, settings::kHighlightSection, settings::kNumberKey, "");
        main_.Label3.SetCaption(std::string(kNoHighlight));
    }
    return change;
}

// The edit may move the entry in the sorted order; the highlighted entry,
// whichever it is, keeps its highlight at its new position.
void Form2::KeepHighlightOnEditedEntry(settings::SettingsBatch& store, int from, int to) {
    const std::string stored = store.Read(settings::kHighlightSection, settings::kNumberKey);
    if (stored.empty() || !settings::IsWholeNumber16(stored)) {
        return;
    }
    const int highlight = settings::WholeText16(stored);
    if (highlight < 0 || highlight >= main_.List1.ListCount()) {
        return;
    }
    const int moved = PositionAfterMove(highlight, from, to);
    if (moved != highlight) {
        SaveHighlight(store, moved);
    }
}

// The new entry is first stored as the last one, then sorted in. Entries at
// or after its position move down by one, and so does the highlight.
Form2::ListChange Form2::SaveAddedEntry(settings::SettingsBatch& store) {
    const int last =
        settings::LeadingNumber16(store.Read(settings::kCountSection, settings::kNumberKey)) + 1;
    const std::string section = settings::TextSection(last);
    SaveInBatch(store, section, settings::kNameKey, Text1.Text());
    SaveInBatch(store, section, settings::kPathKey, Text2.Text());
    SaveInBatch(store, settings::kCountSection, settings::kNumberKey, settings::Decimal(last));
    const int added = main_.List1.AddItem(Text1.Text(), Text2.Text());
    const int count =
        settings::LeadingNumber16(store.Read(settings::kCountSection, settings::kNumberKey));
    SortStoredEntries(store, main_.List2, count);
    main_.Label2.SetCaption(CountLine(count));
    const std::string highlight = store.Read(settings::kHighlightSection, settings::kNumberKey);
    if (Check1.Checked()) {
        SaveHighlight(store, added);
    } else if (!highlight.empty() && added <= settings::WholeText16(highlight)) {
        SaveHighlight(store, settings::WholeText16(highlight) + 1);
    }
    KeepHighlightInRange(store);
    main_.ShowHighlight(store);
    ListChange change;
    change.inserted = added;
    return change;
}

}  // namespace config
