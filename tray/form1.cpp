#include "tray/form1.h"

#include "tray/tray_texts.h"

namespace tray {

Form1::Form1(ui::Desktop& desktop, settings::SettingsStore& store)
    : ui::Window("Form1"),
      File1("File1", "*.tmp", desktop),
      Image1("Image1", {360, 120, 480, 480}, ui::kAppIcon),
      mnuFile("mnuFile", "File"),
      mnuLeft("mnuLeft", "Left"),
      desktop_(desktop),
      store_(store),
      taskBar_(desktop, *this) {
    SetCaption("Form1");
    Move(4710, 2505, 1680, 750);
    SetFrame(ui::FrameStyle::FixedDialogNoControlBox);
    SetShowInTaskbar(false);
    SetIcon(ui::kAppIcon);
    Add(Image1);

    mnuFile.CreateItem(0, "-");
    mnuFile.CreateItem(kNoEntriesItem, std::string(kNoEntriesNotice));
    mnuFile.Item(kNoEntriesItem).SetEnabled(false);
    mnuFile.Item(kNoEntriesItem).SetVisible(false);
    mnuLeft.CreateItem(kSetupItem, "&Setup");
    mnuLeft.CreateItem(kCommandSeparator, "-");
    mnuLeft.CreateItem(kExitItem, "E&xit");
    AddMenu(mnuFile);
    AddMenu(mnuLeft);

    UnloadEvent.Connect([this] { Form1_Unload(); });
    MouseMove.Connect([this](int button, int shift, double x, double y) {
        Form1_MouseMove(button, shift, x, y);
    });
    mnuFile.Click.Connect([this](int index) { mnuFileArray_Click(index); });
    mnuLeft.Click.Connect([this](int index) { mnuLeftItem_Click(index); });
}

ui::MessageAnswer Form1::ShowMessage(std::string_view text, ui::MessageStyle style) {
    return desktop_.ShowMessage(text, style, kProgramTitle);
}

}  // namespace tray
