#pragma once

#include <array>
#include <string>

#include "ui/global_shortcuts.h"
#include "ui/shortcut_box.h"
#include "ui/simple_controls.h"
#include "ui/window.h"

namespace config {

class Form4;

// The keyboard shortcuts dialog: shows the tray program's two shortcuts and
// takes a new combination for either, or clears it; each change is stored
// at once and the tray program takes it up from the store. Where the desktop
// binds keys itself, it shows the commands to bind there instead.
class Form7 final : public ui::Window {
public:
    explicit Form7(Form4& main);

    // The tray program's report changed: shows what it says now.
    void ReportChanged();

    // Row 0 opens the entry menu, row 1 copies the highlighted entry.
    struct Row {
        ui::Label Title;         // what the shortcut does
        ui::ShortcutBox Keys;    // the combination, or "None"
        ui::Button Clear;        // stores no shortcut
        ui::Label Status;        // why a combination was refused or is not working
        ui::Label Command;       // where the desktop binds keys: the command to bind
        ui::Button CopyCommand;  // puts the command on the clipboard
    };

    Row& MenuRow() { return rows_[0]; }
    Row& CopyRow() { return rows_[1]; }
    ui::Label Notice;     // the hint, or that the desktop binds keys itself
    ui::Button Command1;  // "&Close"

private:
    static ui::ShortcutAction ActionOf(int row);
    void BuildRow(int row);
    void Open();
    void ShowStored(int row, const ui::ShortcutReport& report);
    void ShowBindingCommands();
    void KeysPressed(int row, const ui::Shortcut& shortcut);
    void ClearPressed(int row);
    bool Store(int row, const std::string& value);

    Form4& main_;
    bool desktopAsks_ = false;
    bool desktopBinds_ = false;
    std::array<Row, 2> rows_;
};

}  // namespace config
