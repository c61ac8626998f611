// The main window's opening and the lines that show the stored state.
#include "config/config_texts.h"
#include "config/form4.h"
#include "config/placement.h"
#include "settings/readings.h"
#include "settings/store_layout.h"
#include "ui/file_lists.h"

namespace config {

void Form4::Load() {
    CenterOnScreen(desktop_, *this);
    helpFile_ = ui::JoinPath(desktop_.Files().ProgramFolder(), kHelpFileName);
    ShowStoredEntries();
    Command5.SetCaption(store_.Read(settings::kOptionsSection, settings::kSoundKey, kAudioOn));
    PointAtButton(desktop_, *this, Command1, kMenuWindowFrameOffset);
}

void Form4::ListEntries(const settings::SettingsAccess& store) {
    const int count =
        settings::LeadingNumber16(store.Read(settings::kCountSection, settings::kNumberKey));
    for (int n = 1; n <= count; ++n) {
        const std::string section = settings::TextSection(n);
        List1.AddItem(store.Read(section, settings::kNameKey),
                      store.Read(section, settings::kPathKey));
    }
    Label2.SetCaption(CountLine(count));
    ShowHighlight(store);
}

void Form4::ShowHighlight() {
    ShowHighlight(store_);
}

// A stored position that names no item of the list shows no highlighted
// entry, as the tray program then shows no default item; a text that is not
// a number leaves the line as it is.
void Form4::ShowHighlight(const settings::SettingsAccess& store) {
    const std::string stored = store.Read(settings::kHighlightSection, settings::kNumberKey);
    if (stored.empty()) {
        Label3.SetCaption(std::string(kNoHighlight));
        return;
    }
    if (!settings::IsWholeNumber16(stored)) {
        return;
    }
    const int position = settings::WholeText16(stored);
    if (position < 0 || position >= List1.ListCount()) {
        Label3.SetCaption(std::string(kNoHighlight));
        return;
    }
    Label3.SetCaption(std::string(kHighlightPrefix) + List1.List(position));
}

}  // namespace config
