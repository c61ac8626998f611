// The main window's list, its buttons and its closing.
#include "config/batch_changes.h"
#include "config/config_texts.h"
#include "config/form2.h"
#include "config/form4.h"
#include "config/setup_messages.h"
#include "settings/readings.h"
#include "settings/store_layout.h"
#include "ui/file_lists.h"
#include "ui/program_files.h"

namespace config {

bool Form4::HasSelectedCurrentItem() const {
    return List1.ListIndex() >= 0 && List1.Selected(List1.ListIndex());
}

void Form4::SetEntryCommandsEnabled(bool enabled) {
    Command2.SetEnabled(enabled);
    Command4.SetEnabled(enabled);
}

void Form4::List1_Click() {
    SetEntryCommandsEnabled(HasSelectedCurrentItem());
}

// Where in the list the pointer is plays no part.
void Form4::List1_MouseDown(ui::MouseButton button) {
    if (button != ui::MouseButton::Right || List1.ListIndex() < 0) {
        return;
    }
    List1.SetSelected(List1.ListIndex(), false);
    SetEntryCommandsEnabled(false);
}

void Form4::List1_DblClick() {
    Command4_Click();
}

void Form4::Command1_Click() {
    SetPointer(ui::MousePointer::Hourglass);
    ShowEntryEditor();
    SetPointer(ui::MousePointer::Default);
}

void Form4::ShowEntryEditor() {
    Form2 editor(*this);
    desktop_.ShowModal(editor);
}

void Form4::Command4_Click() {
    if (!HasSelectedCurrentItem()) {
        return;
    }
    // The row names its entry only in the store that the list shows.
    const auto snapshot = store_.BeginBatch();
    if (!StoreAsSeen(snapshot)) {
        return;
    }
    SetPointer(ui::MousePointer::Hourglass);
    EditIndex = static_cast<std::int16_t>(List1.ListIndex() + 1);
    {
        Form2 editor(*this);
        const std::string section = settings::TextSection(EditIndex);
        editor.Text1.SetText(snapshot.Read(section, settings::kNameKey));
        editor.Text2.SetText(snapshot.Read(section, settings::kPathKey));
        desktop_.ShowModal(editor);
    }
    EditIndex = 0;
    SetPointer(ui::MousePointer::Default);
}

void Form4::Command2_Click() {
    RemoveCurrentEntry();
}

void Form4::Command3_Click() {
    Unload();
}

void Form4::Command5_Click() {
    if (Command5.Caption() == kAudioOn) {
        Command5.SetCaption(std::string(kAudioOff));
    } else if (Command5.Caption() == kAudioOff) {
        Command5.SetCaption(std::string(kAudioOn));
    }
    FocusWindow();
}

// Records where the configuration program lives, for the tray program's
// Setup command, and the audio option; at every closing.
void Form4::Form4_Unload() {
    auto changes = store_.BeginBatch(settings::OnRefusal::kCommitNothing);
    if (!StoreAsSeen(changes)) {
        return;
    }
    SaveInBatch(changes, settings::kPathSection, settings::kSetupKey,
                ui::JoinPath(desktop_.Files().ProgramFolder(), ui::kSetupProgramName));
    SaveInBatch(changes, settings::kOptionsSection, settings::kSoundKey, Command5.Caption());
    ReportIfNotSaved(desktop_, CommitSeen(changes));
}

}  // namespace config
