// The copy command: choosing entry k puts the whole text of its file on the
// clipboard and gives item k the radio bullet.
#include <new>
#include <stdexcept>
#include <utility>

#include "settings/readings.h"
#include "settings/store_layout.h"
#include "tray/entry_text_decoding.h"
#include "tray/form1.h"
#include "tray/path_text.h"
#include "tray/tray_texts.h"
#include "ui/message_box.h"

namespace tray {

bool Form1::LoadEntryText(const std::string& path) {
    ui::FileRead read =
        path.empty() ? common::Failure(ui::ReadFailure::NotFound) : desktop_.ReadFile(path);
    if (!read) {
        ReportReadFailure(read.error(), path);
        return false;
    }
    // Decoding may need more memory than the file's bytes (Windows-1252 text
    // grows by up to three times); the bytes are moved, never copied.
    try {
        entryText_ = std::make_shared<const std::string>(DecodeEntryText(std::move(read).value()));
    } catch (const std::bad_alloc&) {
        ReportTooLarge(path);
        return false;
    } catch (const std::length_error&) {
        ReportTooLarge(path);
        return false;
    }
    if (store_.Read(settings::kOptionsSection, settings::kSoundKey, settings::kAudioVerification) ==
        settings::kAudioVerification) {
        desktop_.Beep();
    }
    return true;
}

// A failed read ends the command before the clipboard is touched, so the
// clipboard keeps what it held and the bullet stays where it was.
//
// The chosen item names its entry by its caption. When the store has changed
// since the menu was built, entry `index` may be another entry now: the
// chosen name then decides which entry is copied, and when no single entry
// bears it the user is told to choose again from the rebuilt menu.
void Form1::mnuFileArray_Click(int index) {
    if (index < 1 || !mnuFile.HasItem(index)) {
        return;
    }
    // Whatever runs out of memory on the way, the program goes on and the
    // clipboard keeps what it held.
    try {
        CopyEntry(index);
    } catch (const std::bad_alloc&) {
        ReportTooLarge(store_.Read(settings::TextSection(index), settings::kPathKey));
    }
}

void Form1::CopyEntry(int index) {
    const std::string chosenName = mnuFileArray(index).Caption();
    const settings::StoreSnapshot snapshot(store_);
    int entry = index;
    if (snapshot.Fingerprint() != menuBuiltFrom_) {
        const std::optional<int> named = EntryNamed(snapshot, index, chosenName);
        RebuildEntryMenu();
        if (!named) {
            ShowMessage(kEntriesChanged, ui::MessageStyle::Exclamation);
            return;
        }
        entry = *named;
    }
    const std::string path = snapshot.Read(settings::TextSection(entry), settings::kPathKey);
    // Letting a large text go takes milliseconds: the text copied before goes
    // only once the clipboard has been given the new one.
    const ui::SharedText previous = entryText_;
    if (!LoadEntryText(path)) {
        return;
    }
    PutEntryTextOnClipboard(entry, path, snapshot);
}

// Entry `index` when it still bears the name, else the one entry of the menu
// that does; nothing when none or several do.
std::optional<int> Form1::EntryNamed(const settings::SettingsAccess& store, int index,
                                     const std::string& name) {
    const auto nameOf = [&](int n) {
        return store.Read(settings::TextSection(n), settings::kNameKey);
    };
    const int count =
        settings::WholeText16(store.Read(settings::kCountSection, settings::kNumberKey));
    int shown = 0;  // the menu shows the entries up to the first empty name
    while (shown < count && !nameOf(shown + 1).empty()) {
        ++shown;
    }
    if (index <= shown && nameOf(index) == name) {
        return index;
    }
    std::optional<int> found;
    for (int n = 1; n <= shown; ++n) {
        if (nameOf(n) != name) {
            continue;
        }
        if (found) {
            return std::nullopt;
        }
        found = n;
    }
    return found;
}

// Setting the text empties the clipboard in the same step, so a text that
// cannot be placed leaves the clipboard as it was.
void Form1::PutEntryTextOnClipboard(int index, const std::string& path,
                                    const settings::SettingsAccess& store) {
    switch (desktop_.SetClipboardText(entryText_)) {
        case ui::ClipboardStatus::Set:
            break;
        case ui::ClipboardStatus::Refused:
            return;
        case ui::ClipboardStatus::TooLarge:
            ReportTooLarge(path);
            return;
    }
    // Stored counts that are not a number read as 0: the bullet stays.
    const std::int32_t count =
        settings::WholeText32(store.Read(settings::kCountSection, settings::kNumberKey));
    if (count < 1) {
        return;
    }
    mnuFile.CheckRadioItem(0, count - 1, index - 1);
}

void Form1::ReportReadFailure(ui::ReadFailure failure, const std::string& path) {
    switch (failure) {
        case ui::ReadFailure::NotFound:
            ShowMessage(kPathNotFound, ui::MessageStyle::Exclamation);
            break;
        case ui::ReadFailure::NotReadable:
        case ui::ReadFailure::NotRegular:
            ShowMessage(UpperCased(path) + std::string(kNotValidTextFile),
                        ui::MessageStyle::Exclamation);
            break;
        case ui::ReadFailure::TooLarge:
            ReportTooLarge(path);
            break;
        case ui::ReadFailure::Superseded:
            // The entry chosen later, while this file was read, is copied.
            break;
    }
}

void Form1::ReportTooLarge(const std::string& path) {
    ShowMessage(UpperCased(path) + std::string(kTooLargeToCopy), ui::MessageStyle::Exclamation);
}

}  // namespace tray
