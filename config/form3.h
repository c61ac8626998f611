#pragma once

#include "ui/file_lists.h"
#include "ui/simple_controls.h"
#include "ui/window.h"

namespace config {

class Form2;
class Form4;

// The file chooser over the entry editor: drive, folder and file lists and
// the chosen path. It opens at the file that the editor's path names; "OK"
// writes its path into the editor. The opening runs when it is created.
class Form3 final : public ui::Window {
public:
    Form3(Form4& main, Form2& editor);

    void Drive1_Change();
    void Dir1_Change();
    void File1_Click();
    void File1_DblClick();
    void Command1_Click();
    void Command2_Click();

    ui::DriveList Drive1;  // the drive list; choosing a drive opens it in Dir1
    ui::FolderList Dir1;   // the folder list; the open folder's files show in File1
    ui::FileList File1;    // the files of the open folder; a click puts one in Text1
    ui::TextBox Text1;     // the chosen file's path
    ui::Button Command1;   // "OK": writes Text1 into the editor's path and closes
    ui::Button Command2;   // "Cancel": closes, leaving the editor's path as it was
    ui::Label Label1;      // the etched line along the top of the window

private:
    void BuildControls();
    void StartInCurrentFolder();
    void ConnectHandlers();
    void Open();
    void OpenAtFile(const std::string& path);
    void SelectFile(const std::string& name);

    Form4& main_;
    Form2& editor_;
};

}  // namespace config
