#pragma once

#include <cstdint>
#include <string>

#include "settings/settings_access.h"
#include "settings/settings_batch.h"
#include "settings/settings_store.h"
#include "settings/store_snapshot.h"
#include "ui/desktop.h"
#include "ui/list_box.h"
#include "ui/menu.h"
#include "ui/simple_controls.h"
#include "ui/window.h"

namespace config {

class Form7;

// The configuration program's main window: the sorted list of the menu
// entries with their count and the highlighted entry, the commands that add,
// edit and remove entries, the mouse option, the audio toggle and the help.
//
// The item at position p of List1 is entry p + 1 of the store. List1 and the
// work list List2 sort by the one name order with the entry's path as the
// tie-break, the order in which the entries are stored.
class Form4 final : public ui::Window {
public:
    Form4(ui::Desktop& desktop, settings::SettingsStore& store);

    // The opening: centres the window, lists the stored entries, shows the
    // count, the highlighted entry and the audio option, and puts the pointer
    // on "&Add".
    void Load();

    // Setup writes only over the store it shows. StoreAsSeen is true while
    // the group's store is what the window last read or wrote; otherwise the
    // window shows the store afresh, tells the user, and the command must
    // write nothing. CommitSeen commits only over that same store.
    bool StoreAsSeen(const settings::SettingsBatch& changes);
    settings::WriteResult CommitSeen(settings::SettingsBatch& changes);
    void ShowStoreChangedElsewhere();
    // Stores one option (the mouse option, a cleared highlight) whatever
    // else changed; a change made elsewhere is still found by the next command.
    settings::WriteResult SaveSetting(std::string_view section, std::string_view key,
                                      std::string_view value);

    // Shows the stored highlighted entry in Label3.
    void ShowHighlight();
    void ShowHighlight(const settings::SettingsAccess& store);

    // The user's commands.
    void List1_Click();
    void List1_MouseDown(ui::MouseButton button);
    void List1_DblClick();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void mnuSetup_Opening();
    void mnuSetupItem_Click(int index);
    void mnuOptions_Opening();
    void mnuOptionsItem_Click(int index);
    void mnuHelpItem_Click(int index);

    // The items of mnuSetup.
    static constexpr int kAddItem = 0;
    static constexpr int kEditItem = 1;
    static constexpr int kRemoveItem = 2;
    static constexpr int kSetupSeparator = 3;
    static constexpr int kCloseItem = 4;
    // The items of mnuOptions; each one's index is its stored "Options"/"Mouse" value.
    static constexpr int kRightClickItem = 0;
    static constexpr int kLeftClickItem = 1;
    // Below the two choices: the keyboard shortcuts dialog.
    static constexpr int kOptionsSeparator = 2;
    static constexpr int kShortcutsItem = 3;
    // The items of mnuHelp.
    static constexpr int kContentsItem = 0;
    static constexpr int kHelpSeparator = 1;
    static constexpr int kAboutItem = 2;

    ui::MenuItem& mnuSetupItem(int index) { return mnuSetup.Item(index); }
    ui::MenuItem& mnuOptionsItem(int index) { return mnuOptions.Item(index); }
    ui::MenuItem& mnuHelpItem(int index) { return mnuHelp.Item(index); }

    ui::Desktop& Desktop() { return desktop_; }
    settings::SettingsStore& Store() { return store_; }
    const std::string& HelpFile() const { return helpFile_; }

    // The entry that the entry editor edits (1 for the first), 0 while it
    // adds a new one.
    std::int16_t EditIndex = 0;

    ui::ListBox List1;    // the sorted entry names; row p is entry p + 1
    ui::ListBox List2;    // the hidden work list of the sorted rewrite of the store
    ui::Button Command1;  // "&Add": opens the editor for a new entry
    ui::Button Command4;  // "&Edit": opens the editor for the selected entry
    ui::Button Command2;  // "&Remove": removes the selected entry after asking
    ui::Button Command3;  // "&Close": closes Setup
    ui::Button Command5;  // toggles "Audio Verification" / "No Audio Verification"
    ui::Label Label2;     // the "Menu Count" line
    ui::Label Label3;     // the "Highlight" line: the highlighted entry's name
    ui::Label Label1;     // the etched line under the menu bar
    ui::Menu mnuSetup;    // "&Setup": the entry commands and "&Close"
    ui::Menu mnuOptions;  // "&Options": which mouse button opens the tray's entry menu
    ui::Menu mnuHelp;     // "&Help": the help file and the about box

private:
    void BuildControls();
    void BuildMenus();
    void ConnectHandlers();

    void ShowStoredEntries();
    void ListEntries(const settings::SettingsAccess& store);
    bool HasSelectedCurrentItem() const;
    void SetEntryCommandsEnabled(bool enabled);
    void RemoveCurrentEntry();
    void ShowEntryEditor();
    void ShowHelpContents();
    void ShowAboutBox();
    void ShowShortcutsDialog();
    void Form4_Unload();

    ui::Desktop& desktop_;
    settings::SettingsStore& store_;
    std::string helpFile_;
    // What the store held when this window last read or wrote it.
    settings::StoreFingerprint seen_;
    // The keyboard shortcuts dialog while it is open; it shows the tray
    // program's report afresh whenever that changes.
    Form7* shortcutsDialog_ = nullptr;
    bool watchingShortcutReport_ = false;
};

// The count line's text.
std::string CountLine(int count);

}  // namespace config
