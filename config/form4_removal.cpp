// Removing the current entry: the later entries move down by one number, the
// highlight keeps naming its entry, and the store gets all of it at once.
#include "config/batch_changes.h"
#include "config/config_texts.h"
#include "config/form4.h"
#include "config/setup_messages.h"
#include "settings/readings.h"
#include "settings/store_layout.h"
#include "ui/message_box.h"

namespace config {

namespace {

// The highlighted position once the entry at `removed` is gone.
void AdjustHighlight(settings::SettingsBatch& store, int removed) {
    const int highlight =
        settings::WholeText16(store.Read(settings::kHighlightSection, settings::kNumberKey));
    if (removed < highlight) {
        SaveInBatch(store, settings::kHighlightSection, settings::kNumberKey,
                    settings::Decimal(highlight - 1));
    } else if (removed == highlight) {
        SaveInBatch(store, settings::kHighlightSection, settings::kNumberKey, "");
    }
}

// Deletes entry position + 1 and moves the later ones down; the new count.
int RemoveStoredEntry(settings::SettingsBatch& store, int position) {
    DeleteInBatch(store, settings::TextSection(position + 1));
    const int count =
        settings::LeadingNumber16(store.Read(settings::kCountSection, settings::kNumberKey));
    for (int n = position + 2; n <= count; ++n) {
        const std::string from = settings::TextSection(n);
        const std::string to = settings::TextSection(n - 1);
        SaveInBatch(store, to, settings::kNameKey, store.Read(from, settings::kNameKey));
        SaveInBatch(store, to, settings::kPathKey, store.Read(from, settings::kPathKey));
    }
    AdjustHighlight(store, position);
    DeleteInBatch(store, settings::TextSection(count));
    SaveInBatch(store, settings::kCountSection, settings::kNumberKey, settings::Decimal(count - 1));
    return count - 1;
}

}  // namespace

void Form4::RemoveCurrentEntry() {
    if (!HasSelectedCurrentItem()) {
        return;
    }
    const int position = List1.ListIndex();
    auto changes = store_.BeginBatch(settings::OnRefusal::kCommitNothing);
    if (!StoreAsSeen(changes)) {
        return;
    }
    const std::string name = changes.Read(settings::TextSection(position + 1), settings::kNameKey);
    const std::string prompt = "Remove the entry \"" + name + "\"?";
    if (ShowSetupMessage(desktop_, prompt, ui::MessageStyle::QuestionYesNo) !=
        ui::MessageAnswer::Yes) {
        return;
    }
    const int count = RemoveStoredEntry(changes, position);
    if (ReportIfNotSaved(desktop_, CommitSeen(changes))) {
        return;
    }
    List1.RemoveItem(position);
    Label2.SetCaption(CountLine(count));
    ShowHighlight(changes);
}

}  // namespace config
