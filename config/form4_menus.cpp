// The main window's Setup, Options and Help menus.
#include "config/config_texts.h"
#include "config/form4.h"
#include "config/form6.h"
#include "config/form7.h"
#include "config/setup_messages.h"
#include "settings/readings.h"
#include "settings/store_layout.h"
#include "ui/message_box.h"

namespace config {

namespace {

// The mouse choice is kept as the index of one of two menu items, so 0 and 1 are the valid values.
constexpr int kOptionsItems = 2;

}  // namespace

// Edit and Remove act on the selected entry, so each opening sets them from the selection at that
// moment; the other items are left as they are.
void Form4::mnuSetup_Opening() {
    const bool enabled = HasSelectedCurrentItem();
    mnuSetupItem(kEditItem).SetEnabled(enabled);
    mnuSetupItem(kRemoveItem).SetEnabled(enabled);
}

// Menu items run the handlers of the command buttons, so both ways go through the same checks. An
// unknown index does nothing.
void Form4::mnuSetupItem_Click(int index) {
    switch (index) {
        case kAddItem:
            Command1_Click();
            break;
        case kEditItem:
            Command4_Click();
            break;
        case kRemoveItem:
            Command2_Click();
            break;
        case kCloseItem:
            Command3_Click();
            break;
        default:
            break;
    }
}

// Checks the stored choice; the other item's mark is left as it is.
void Form4::mnuOptions_Opening() {
    const std::string stored = store_.Read(settings::kOptionsSection, settings::kMouseKey);
    // With nothing stored, the right-click item counts as chosen. A stored number out of range,
    // such as 5, marks no item.
    const int choice = stored.empty() ? kRightClickItem : settings::WholeText16(stored);
    if (choice >= 0 && choice < kOptionsItems) {
        mnuOptionsItem(choice).SetChecked(true);
    }
}

void Form4::mnuOptionsItem_Click(int index) {
    if (index == kShortcutsItem) {
        ShowShortcutsDialog();
        return;
    }
    if (index < 0 || index >= kOptionsItems) {
        return;
    }
    if (!mnuOptionsItem(index).Checked()) {
        const int other = index == kRightClickItem ? kLeftClickItem : kRightClickItem;
        mnuOptionsItem(index).SetChecked(true);
        mnuOptionsItem(other).SetChecked(false);
    }
    ReportIfNotSaved(desktop_, SaveSetting(settings::kOptionsSection, settings::kMouseKey,
                                           settings::Decimal(index)));
}

void Form4::mnuHelpItem_Click(int index) {
    if (index == kContentsItem) {
        ShowHelpContents();
    } else if (index == kAboutItem) {
        ShowAboutBox();
    }
}

void Form4::ShowHelpContents() {
    switch (desktop_.ShowHelp(*this, helpFile_)) {
        case ui::HelpOutcome::Shown:
            return;
        case ui::HelpOutcome::FileMissing:
            ShowSetupMessage(desktop_, "The help file " + helpFile_ + " could not be found.",
                             ui::MessageStyle::Exclamation);
            return;
        case ui::HelpOutcome::NoViewer:
            ShowSetupMessage(desktop_,
                             "No program is set up to open the help file. Open it in a web "
                             "browser: " +
                                 helpFile_,
                             ui::MessageStyle::Exclamation);
            return;
        case ui::HelpOutcome::Failed:
            ShowSetupMessage(desktop_, "The help file " + helpFile_ + " could not be opened.",
                             ui::MessageStyle::Exclamation);
            return;
    }
}

void Form4::ShowAboutBox() {
    SetPointer(ui::MousePointer::Hourglass);
    {
        // The constructor has already filled and placed the box when ShowModal gets it. The inner
        // block destroys it before the pointer goes back to Default.
        Form6 about(*this);
        desktop_.ShowModal(about);
    }
    SetPointer(ui::MousePointer::Default);
}

void Form4::ShowShortcutsDialog() {
    if (!watchingShortcutReport_) {
        watchingShortcutReport_ = true;
        if (const std::string folder = desktop_.ShortcutReportFolder(); !folder.empty()) {
            desktop_.WatchFolder(folder, [this] {
                if (shortcutsDialog_ != nullptr) {
                    shortcutsDialog_->ReportChanged();
                }
            });
        }
    }
    SetPointer(ui::MousePointer::Hourglass);
    {
        Form7 shortcuts(*this);
        shortcutsDialog_ = &shortcuts;
        desktop_.ShowModal(shortcuts);
        shortcutsDialog_ = nullptr;
    }
    SetPointer(ui::MousePointer::Default);
}

}  // namespace config
