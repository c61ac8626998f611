// The entry menu follows the store: whoever changes the stored entries (the
// configuration program started from anywhere, a hand edit, a tool that
// replaces the file), the menu shows them before it is shown again.
#include <algorithm>
#include <string>
#include <vector>

#include "settings/readings.h"
#include "settings/store_layout.h"
#include "settings/store_snapshot.h"
#include "tray/form1.h"

namespace tray {

// The store's file is replaced by a rename, so its folder is watched rather
// than the file.
void Form1::WatchStoreFolder() {
    desktop_.WatchFolder(store_.File().parent_path().string(), [this] { StoreFolderChanged(); });
}

// A change that arrives while a popup menu is open waits until it has
// closed: the open menu's items must stay what the user sees.
void Form1::StoreFolderChanged() {
    ApplyShortcuts();
    if (popupOpen_) {
        rebuildPending_ = true;
        return;
    }
    RebuildIfStoreChanged();
}

void Form1::RebuildIfStoreChanged() {
    rebuildPending_ = false;
    if (settings::CurrentFingerprint(store_) != menuBuiltFrom_) {
        UpdateEntryItems(true);
    }
}

void Form1::RebuildEntryMenu() {
    UpdateEntryItems(false);
}

namespace {

// The stored names as LoadMenuEntries reads them: up to the count, and no
// further than the first empty name.
std::vector<std::string> StoredEntryNames(const settings::StoreSnapshot& snapshot) {
    const int count =
        settings::WholeText16(snapshot.Read(settings::kCountSection, settings::kNumberKey));
    std::vector<std::string> names =
        snapshot.ReadNumbered(settings::kTextSectionPrefix, count, settings::kNameKey);
    const auto firstEmpty = std::find_if(names.begin(), names.end(),
                                         [](const std::string& name) { return name.empty(); });
    names.erase(firstEmpty, names.end());
    return names;
}

void MakeLikeNew(ui::MenuItem& item) {
    if (item.RadioChecked()) {
        item.SetRadioChecked(false);
    }
    if (item.Checked()) {
        item.SetChecked(false);
    }
    if (!item.Enabled()) {
        item.SetEnabled(true);
    }
}

}  // namespace

// A store change that leaves the entries as they were changes no item; one
// that renames one entry changes one item. The placeholder stays visible
// meanwhile, so the entry menu never lacks a visible item. Every item past
// the last stored entry goes, whatever the stored count said before, so no
// item outlives its entry.
void Form1::UpdateEntryItems(bool keepBullets) {
    const settings::StoreSnapshot snapshot(store_);
    menuBuiltFrom_ = snapshot.Fingerprint();
    const std::vector<std::string> names = StoredEntryNames(snapshot);
    mnuFileArray(0).SetVisible(true);
    for (std::size_t position = 0; position < names.size(); ++position) {
        const int index = static_cast<int>(position) + 1;
        ui::MenuItem* item = mnuFile.FindItem(index);
        if (item == nullptr) {
            mnuFile.CreateItem(index, names[position]);
            continue;
        }
        const bool same = item->Caption() == names[position];
        if (!same) {
            item->SetCaption(names[position]);
        }
        if (!same || !keepBullets) {
            MakeLikeNew(*item);
        }
        if (!item->Visible()) {
            item->SetVisible(true);
        }
    }
    const std::vector<int> indexes = mnuFile.Indexes();
    for (auto index = indexes.rbegin();
         index != indexes.rend() && *index > static_cast<int>(names.size()); ++index) {
        mnuFile.RemoveItem(*index);
    }
    FinishEntryMenu();
}

}  // namespace tray
