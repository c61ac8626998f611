// The main window's Setup, Options and Help menus.
#include "config/config_texts.h"
#include "config/form4.h"
#include "config/form6.h"
#include "config/setup_messages.h"
#include "settings/readings.h"
#include "settings/store_layout.h"
#include "ui/message_box.h"

namespace config {

namespace {

constexpr int kOptionsItems = 2;

}  // namespace

void Form4::mnuSetup_Opening() {
    const bool enabled = HasSelectedCurrentItem();
    mnuSetupItem(1).SetEnabled(enabled);
    mnuSetupItem(2).SetEnabled(enabled);
}

void Form4::mnuSetupItem_Click(int index) {
    switch (index) {
        case 0:
            Command1_Click();
            break;
        case 1:
            Command4_Click();
            break;
        case 2:
            Command2_Click();
            break;
        case 4:
            Command3_Click();
            break;
        default:
            break;
    }
}

// Checks the stored choice; the other item's mark is left as it is.
void Form4::mnuOptions_Opening() {
    const std::string stored = store_.Read(settings::kOptionsSection, settings::kMouseKey);
    const int choice = stored.empty() ? settings::kEntryMenuOnRight : settings::WholeText16(stored);
    if (choice >= 0 && choice < kOptionsItems) {
        mnuOptionsItem(choice).SetChecked(true);
    }
}

void Form4::mnuOptionsItem_Click(int index) {
    if (index < 0 || index >= kOptionsItems) {
        return;
    }
    if (!mnuOptionsItem(index).Checked()) {
        mnuOptionsItem(index).SetChecked(true);
        mnuOptionsItem(1 - index).SetChecked(false);
    }
    ReportIfNotSaved(desktop_, SaveSetting(settings::kOptionsSection, settings::kMouseKey,
                                           settings::Decimal(index)));
}

void Form4::mnuHelpItem_Click(int index) {
    if (index == 0) {
        ShowHelpContents();
    } else if (index == 2) {
        ShowAboutBox();
    }
}

void Form4::ShowHelpContents() {
    if (!desktop_.ShowHelp(*this, helpFile_)) {
        ShowSetupMessage(desktop_, "The help file " + helpFile_ + " could not be found.",
                         ui::kStyleExclamation);
    }
}

void Form4::ShowAboutBox() {
    SetPointer(ui::MousePointer::Hourglass);
    {
        Form6 about(*this);
        desktop_.ShowModal(about);
    }
    SetPointer(ui::MousePointer::Default);
}

}  // namespace config
