/*
 * Lets the user pick a file and hands its path to the entry editor. A drive change sets the folder
 * list, a folder change sets the file list, and a click on a file joins folder and name in the
 * text field. The lists start at the current folder and then move to the file the editor's path
 * names, if it exists. Only Command1_Click writes to the editor, which must outlive this window
 * because it is held by reference.
 */
#include "config/form3.h"

#include "config/config_texts.h"
#include "config/form2.h"
#include "config/form4.h"
#include "config/placement.h"

namespace config {

Form3::Form3(Form4& main, Form2& editor)
    : ui::Window("Form3"),
      Drive1("Drive1", {240, 240, 1935, 315}, main.Desktop().Files()),
      Dir1("Dir1", {240, 680, 1935, 1380}, main.Desktop().Files()),
      File1("File1", {2400, 240, 1935, 1815}, main.Desktop().Files()),
      Text1("Text1", {480, 2280, 3615, 285}),
      Command1("Command1", {1080, 2760, 1095, 360}, "OK"),
      Command2("Command2", {2400, 2760, 1095, 375}, "Cancel"),
      Label1("Label1", {0, 0, 4575, 40}),
      main_(main),
      editor_(editor) {
    SetCaption(std::string(kProgramTitle));
    Move(0, 0, 4575, 3300);
    SetFrame(ui::FrameStyle::FixedDialog);
    SetShowInTaskbar(false);
    BuildControls();
    // Runs before ConnectHandlers, so no handler passes the folder on and File1 is set by hand.
    // Open must come after it: for an empty path it sets only Dir1, and File1 follows through
    // Dir1_Change.
    StartInCurrentFolder();
    ConnectHandlers();
    Open();
}

void Form3::BuildControls() {
    Command1.SetDefault(true);
    Command2.SetCancel(true);
    Label1.SetBorderSingle(true);
    Add(Drive1);
    Add(Dir1);
    Add(File1);
    Add(Text1);
    Add(Command1);
    Add(Command2);
    Add(Label1);
}

// The lists start at the process's current folder and its drive.
void Form3::StartInCurrentFolder() {
    ui::FileSystem& files = main_.Desktop().Files();
    const std::string current = files.CurrentFolder();
    Drive1.SetDrive(files.DriveOf(current));
    Dir1.SetPath(current);
    File1.SetPath(Dir1.Path());
}

void Form3::ConnectHandlers() {
    Drive1.Change.Connect([this] { Drive1_Change(); });
    Dir1.Change.Connect([this] { Dir1_Change(); });
    File1.Click.Connect([this] { File1_Click(); });
    File1.DblClick.Connect([this] { File1_DblClick(); });
    Text1.GotFocus.Connect([this] { Text1.SelectAll(); });
    Command1.Click.Connect([this] { Command1_Click(); });
    Command2.Click.Connect([this] { Command2_Click(); });
}

// Against the main window, not the editor.
void Form3::Open() {
    MoveWindow(main_.Desktop(), *this, main_.Left() + 800, main_.Top() + 100);
    SetIcon(main_.Icon());
    PointAtButton(main_.Desktop(), *this, Command1, kDialogFrameOffset);
    const std::string path = editor_.Text2.Text();
    if (path.empty()) {
        Dir1.SetPath(main_.Desktop().Files().ProgramFolder());
        return;
    }
    // A path that names no existing file leaves the lists at the current folder and Text1
    // untouched.
    if (main_.Desktop().Files().FileExists(path)) {
        OpenAtFile(path);
    }
}

// A file in the root folder opens the root folder itself.
void Form3::OpenAtFile(const std::string& path) {
    // With / as the separator, /docs/a.txt splits at 5 into /docs and a.txt. A bare name has no
    // separator, so Dir1 stays at the current folder.
    const std::size_t separator = path.rfind(ui::kPathSeparator);
    if (separator != std::string::npos) {
        Dir1.SetPath(separator == 0 ? path.substr(0, 1) : path.substr(0, separator));
    }
    Text1.SetText(path);
    // SelectFile searches File1, so its folder must be set first.
    File1.SetPath(Dir1.Path());
    SelectFile(separator == std::string::npos ? path : path.substr(separator + 1));
}

// Letter case counts: a name in other case selects nothing.
void Form3::SelectFile(const std::string& name) {
    for (int position = 0; position < File1.ListCount(); ++position) {
        if (File1.List(position) == name) {
            File1.SetSelected(position, true);
            return;
        }
    }
}

void Form3::Drive1_Change() {
    Dir1.SetPath(Drive1.Drive());
}

void Form3::Dir1_Change() {
    File1.SetPath(Dir1.Path());
}

// The open folder, whose files the file list shows, names the file; a folder
// entry that the user only moved to does not.
void Form3::File1_Click() {
    std::string folder = Dir1.Path();
    // The empty test comes first because back() is undefined on an empty string. A root such as /
    // already ends in the separator and gets no second one.
    if (folder.empty() || folder.back() != ui::kPathSeparator) {
        folder += ui::kPathSeparator;
    }
    Text1.SetText(folder + File1.List(File1.ListIndex()));
}

void Form3::File1_DblClick() {
    File1_Click();
    Command1_Click();
}

void Form3::Command1_Click() {
    // The text goes over unchecked, even when empty; Form2::FieldsPass makes it absolute and looks
    // for the file when the entry is saved.
    editor_.Text2.SetText(Text1.Text());
    Unload();
}

void Form3::Command2_Click() {
    Unload();
}

}  // namespace config
