#pragma once

#include <optional>
#include <string>

#include "settings/settings_batch.h"
#include "ui/simple_controls.h"
#include "ui/window.h"

namespace config {

class Form4;

// The entry editor: the name and the file path of a new entry (the main
// window's EditIndex is 0) or of entry EditIndex, and whether it is the
// highlighted entry. The opening runs when the window is created.
class Form2 final : public ui::Window {
public:
    explicit Form2(Form4& main);

    // Whether the entry was the highlighted entry when the editor opened.
    bool HighlightOnOpen() const { return highlightOnOpen_; }

    void Check1_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    // Stores the entry, keeps the stored list sorted and the highlight on
    // its entry, refreshes the main window and closes the editor. When the
    // store cannot be written the user is told, the main window is left as it
    // was, and the editor stays open with the user's input.
    void SaveEntry();

    ui::Label Label2;     // "Menu Name": the heading over Text1
    ui::TextBox Text1;    // the entry's menu name, 40 characters at most
    ui::CheckBox Check1;  // "&Highlight": makes the entry the highlighted one
    ui::Label Label3;     // "File Path:": the heading over Text2
    ui::Button Command3;  // "&Browse": opens the file chooser for Text2
    ui::TextBox Text2;    // the path of the entry's file
    ui::Shape Shape1;     // the grey frame around the path group
    ui::Shape Shape2;     // white, just below and right of Shape1: together an etched frame
    ui::Button Command1;  // "Save": checks the fields and saves the entry
    ui::Button Command2;  // "Cancel": closes the editor without saving
    ui::Label Label1;     // the etched line along the top of the window

private:
    void BuildControls();
    void ConnectHandlers();
    void Open();
    void CheckIfHighlighted();
    void RestoreClearedHighlight();
    bool FieldsPass();

    // What a save changed in the main window's list, to be undone when the
    // store refuses the save.
    struct ListChange {
        int inserted = -1;
        int removed = -1;
        std::string removedText;
        std::string removedTieBreak;
    };
    void UndoListChange(const ListChange& change);

    // The two paths of SaveEntry, writing to one group of store changes.
    ListChange SaveEditedEntry(settings::SettingsBatch& store);
    ListChange SaveAddedEntry(settings::SettingsBatch& store);
    void KeepHighlightOnEditedEntry(settings::SettingsBatch& store, int from, int to);

    Form4& main_;
    bool highlightOnOpen_ = false;
    // The stored highlight that unchecking the box cleared in this opening.
    std::optional<std::string> clearedHighlight_;
};

}  // namespace config
