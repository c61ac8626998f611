// The entry menu follows the store: whoever changes the stored entries (the
// configuration program started from anywhere, a hand edit, a tool that
// replaces the file), the menu is built afresh before it is shown again.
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
        RebuildEntryMenu();
    }
}

// The placeholder stays visible while the entry items are removed and created
// again, so the entry menu never lacks a visible item. Every entry item goes,
// whatever the stored count says, so no item outlives its entry.
void Form1::RebuildEntryMenu() {
    mnuFileArray(0).SetVisible(true);
    const std::vector<int> indexes = mnuFile.Indexes();
    for (auto index = indexes.rbegin(); index != indexes.rend() && *index >= 1; ++index) {
        mnuFile.RemoveItem(*index);
    }
    LoadMenuEntries();
    FinishEntryMenu();
}

}  // namespace tray
