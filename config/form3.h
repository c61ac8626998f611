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

    ui::DriveList Drive1;
    ui::FolderList Dir1;
    ui::FileList File1;
    ui::TextBox Text1;
    ui::Button Command1;
    ui::Button Command2;
    ui::Label Label1;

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
