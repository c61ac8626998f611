// The main window's controls and menus, as laid out in the window's design.
#include "config/form4.h"

#include "config/config_texts.h"
#include "config/shortcut_texts.h"

namespace config {

namespace {

const ui::Font kWindowFont{"Arial", 9, false};
const ui::Font kButtonFont{"MS Sans Serif", 8.25, false};

}  // namespace

// Builds and connects the window without reading the store; filling the list is left to Load. The
// desktop and the store are kept as references that Form4_Unload still uses at closing, so both
// must outlive the window. Command5's caption is itself the audio setting: Command5_Click toggles
// it by comparing texts, and Form4_Unload stores the caption as it stands.
Form4::Form4(ui::Desktop& desktop, settings::SettingsStore& store)
    : ui::Window("Form4"),
      List1("List1", {240, 540, 2895, 1635}, true),
      List2("List2", {120, 4440, 3735, 1035}, true),
      Command1("Command1", {3360, 540, 1095, 375}, "&Add"),
      Command4("Command4", {3360, 960, 1095, 375}, "&Edit"),
      Command2("Command2", {3360, 1395, 1095, 375}, "&Remove"),
      Command3("Command3", {3360, 1815, 1095, 375}, "&Close"),
      Command5("Command5", {260, 2350, 2855, 345}, std::string(kAudioOn)),
      Label2("Label2", {310, 165, 0, 0}),
      Label3("Label3", {2000, 165, 0, 0}),
      Label1("Label1", {0, 0, 6855, 45}),
      mnuSetup("mnuSetup", "&Setup"),
      mnuOptions("mnuOptions", "&Options"),
      mnuHelp("mnuHelp", "&Help"),
      desktop_(desktop),
      store_(store) {
    SetCaption(std::string(kProgramTitle));
    Move(2475, 2325, 4665, 2835);
    SetFrame(ui::FrameStyle::FixedDialog);
    SetShowInTaskbar(false);
    SetWindowFont(kWindowFont);
    SetIcon(ui::kAppIcon);
    BuildControls();
    BuildMenus();
    ConnectHandlers();
}

void Form4::BuildControls() {
    // The work list lies below the visible client area; nothing shows it.
    List2.SetVisible(false);
    List2.SetFont(kButtonFont);
    for (ui::Button* button : {&Command1, &Command4, &Command2, &Command3, &Command5}) {
        button->SetFont(kButtonFont);
    }
    Command1.SetDefault(true);
    Command3.SetCancel(true);
    // Both commands need a selected row. List1_Click enables them once there is one, and a right
    // press on a list with a current row disables them again.
    Command4.SetEnabled(false);
    Command2.SetEnabled(false);
    for (ui::Label* label : {&Label2, &Label3}) {
        // Both labels are created with a size of 0 by 0, so their extent has to come from their
        // captions, which change as entries are added or highlighted.
        label->SetAutoSize(true);
        label->SetTransparent(true);
    }
    Label1.SetBorderSingle(true);

    Add(List1);
    Add(Command1);
    Add(Command4);
    Add(Command2);
    Add(Command3);
    Add(Command5);
    Add(List2);
    Add(Label2);
    Add(Label3);
    Add(Label1);
}

void Form4::BuildMenus() {
    mnuSetup.CreateItem(kAddItem, "&Add Menu Entry");
    mnuSetup.CreateItem(kEditItem, "&Edit Menu Entry");
    mnuSetup.CreateItem(kRemoveItem, "&Remove Menu Entry");
    mnuSetup.CreateItem(kSetupSeparator, "-");
    mnuSetup.CreateItem(kCloseItem, "&Close");
    mnuOptions.CreateItem(kRightClickItem, "&Right-Click Menu");
    mnuOptions.CreateItem(kLeftClickItem, "&Left-Click Menu");
    mnuOptions.CreateItem(kOptionsSeparator, "-");
    mnuOptions.CreateItem(kShortcutsItem, std::string(kShortcutsMenuItem));
    mnuHelp.CreateItem(kContentsItem, "&Contents");
    mnuHelp.CreateItem(kHelpSeparator, "-");
    mnuHelp.CreateItem(kAboutItem, "&About Clipmaven");
    AddMenu(mnuSetup);
    AddMenu(mnuOptions);
    AddMenu(mnuHelp);
}

// Runs after the controls and menus are built, so setting them up calls none of these handlers.
// Each lambda holds this, so the window must stay at the same address while it is connected.
void Form4::ConnectHandlers() {
    List1.Click.Connect([this] { List1_Click(); });
    List1.MouseDown.Connect([this](ui::MouseButton button) { List1_MouseDown(button); });
    List1.DblClick.Connect([this] { List1_DblClick(); });
    Command1.Click.Connect([this] { Command1_Click(); });
    Command2.Click.Connect([this] { Command2_Click(); });
    Command3.Click.Connect([this] { Command3_Click(); });
    Command4.Click.Connect([this] { Command4_Click(); });
    Command5.Click.Connect([this] { Command5_Click(); });
    mnuSetup.Opening.Connect([this] { mnuSetup_Opening(); });
    mnuSetup.Click.Connect([this](int index) { mnuSetupItem_Click(index); });
    mnuOptions.Opening.Connect([this] { mnuOptions_Opening(); });
    mnuOptions.Click.Connect([this](int index) { mnuOptionsItem_Click(index); });
    mnuHelp.Click.Connect([this](int index) { mnuHelpItem_Click(index); });
    // Command3_Click only calls Unload; the saving at closing depends on this connection.
    UnloadEvent.Connect([this] { Form4_Unload(); });
}

// Nothing is put between the two parts, so any space before the number must be in kCountPrefix.
// SaveAddedEntry uses this too, after rereading the count from its group of changes.
std::string CountLine(int count) {
    return std::string(kCountPrefix) + std::to_string(count);
}

}  // namespace config
