// The tray icon's mouse events: each arrives as a mouse move of Form1 whose
// horizontal position, in twips, carries the event's mouse message number.
#include "settings/readings.h"
#include "settings/store_layout.h"
#include "tray/form1.h"
#include "ui/popup_flags.h"
#include "ui/units.h"

namespace tray {

namespace {

constexpr int kPrepareDelayMilliseconds = 100;
constexpr ui::PopupFlags kCommandMenuFlags = ui::PopupFlags::RightButton;
constexpr ui::PopupFlags kEntryMenuFlags =
    ui::PopupFlags::RightButton | ui::PopupFlags::CenterAlign;

enum class TrayMenu { None, Entries, Commands };

// "Options"/"Mouse" 1 gives the entry menu to the left button; any other
// value gives it to the right one.
TrayMenu MenuFor(int eventCode, int mouseOption) {
    const bool entriesOnLeft = mouseOption == settings::kEntryMenuOnLeft;
    switch (eventCode) {
        case ui::kLeftButtonDown:
            return entriesOnLeft ? TrayMenu::Entries : TrayMenu::Commands;
        case ui::kRightButtonDown:
            return entriesOnLeft ? TrayMenu::Commands : TrayMenu::Entries;
        default:
            return TrayMenu::None;
    }
}

}  // namespace

void Form1::Form1_MouseMove(int /*button*/, int /*shift*/, double x, double /*y*/) {
    const int eventCode = ui::ToInt32(x / desktop_.Screen().twipsPerPixelX).value_or(0);
    const int mouseOption =
        settings::WholeText16(store_.Read(settings::kOptionsSection, settings::kMouseKey));
    switch (MenuFor(eventCode, mouseOption)) {
        case TrayMenu::Entries:
            PrepareForPopup();
            ShowEntryMenu();
            break;
        case TrayMenu::Commands:
            PrepareForPopup();
            ShowCommandMenu();
            break;
        case TrayMenu::None:
            break;
    }
}

// The popup belongs to the foreground window and opens at the pointer, so the
// hidden window comes forward and moves there first.
void Form1::PrepareForPopup() {
    desktop_.SetForegroundWindow(*this);
    desktop_.Sleep(kPrepareDelayMilliseconds);
    if (const std::optional<ui::Point> pointer = desktop_.CursorPos()) {
        const ui::ScreenInfo screen = desktop_.Screen();
        Move(pointer->x * screen.twipsPerPixelX, pointer->y * screen.twipsPerPixelY);
    }
}

void Form1::ShowCommandMenu() {
    popupOpen_ = true;
    desktop_.PopupMenu(*this, mnuLeft, kCommandMenuFlags, 0);
    popupOpen_ = false;
    if (rebuildPending_) {
        RebuildIfStoreChanged();
    }
}

// The highlighted entry, a zero-based position, is the bold default item.
// With no highlight, or one that names no visible entry item (the hidden
// placeholder, the notice of an empty menu, a position beyond the last), the
// menu opens without a default item.
void Form1::ShowEntryMenu(ui::PopupFlags extraFlags) {
    RebuildIfStoreChanged();
    const std::string highlight = store_.Read(settings::kHighlightSection, settings::kNumberKey);
    std::optional<int> defaultItem;
    if (!highlight.empty()) {
        const int index = settings::WholeText16(highlight) + 1;
        const ui::MenuItem* item = mnuFile.FindItem(index);
        if (index >= 1 && item && item->Visible()) {
            defaultItem = index;
        }
    }
    popupOpen_ = true;
    desktop_.PopupMenu(*this, mnuFile, kEntryMenuFlags | extraFlags, defaultItem);
    popupOpen_ = false;
    if (rebuildPending_) {
        RebuildIfStoreChanged();
    }
}

}  // namespace tray
