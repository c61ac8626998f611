// The copy command: choosing entry k puts the whole text of its file on the
// clipboard and gives item k the radio bullet.
#include <utility>

#include "settings/readings.h"
#include "tray/entry_text_decoding.h"
#include "tray/form1.h"
#include "tray/path_text.h"
#include "tray/tray_texts.h"
#include "ui/message_box.h"

namespace tray {

namespace {

constexpr std::string_view kAudioVerification = "Audio Verification";

}  // namespace

bool Form1::LoadEntryText(const std::string& path) {
    ui::FileRead read =
        path.empty() ? ui::FileRead{ui::ReadStatus::NotFound, {}} : desktop_.ReadFile(path);
    switch (read.status) {
        case ui::ReadStatus::Ok:
            break;
        case ui::ReadStatus::NotFound:
            ShowMessage(kPathNotFound, ui::kStyleExclamation);
            return false;
        case ui::ReadStatus::NotReadable:
        case ui::ReadStatus::NotRegular:
            ShowMessage(UpperCased(path) + std::string(kNotValidTextFile), ui::kStyleExclamation);
            return false;
    }
    entryText_ = DecodeEntryText(std::move(read.bytes));
    if (store_.Read("Options", "Sound", kAudioVerification) == kAudioVerification) {
        desktop_.Beep();
    }
    return true;
}

// A failed read ends the command before the clipboard is touched, so the
// clipboard keeps what it held and the bullet stays where it was.
void Form1::mnuFileArray_Click(int index) {
    if (index < 1) {
        return;
    }
    const std::string path = store_.Read(settings::TextSection(index), "Path");
    if (!LoadEntryText(path)) {
        return;
    }
    PutEntryTextOnClipboard(index);
}

void Form1::PutEntryTextOnClipboard(int index) {
    desktop_.EmptyClipboard();
    if (!desktop_.SetClipboardText(entryText_)) {
        return;
    }
    // Stored counts that are not a number read as 0: the bullet stays.
    const std::int32_t count = settings::WholeText32(store_.Read("Count", "Number"));
    if (count < 1) {
        return;
    }
    mnuFile.CheckRadioItem(0, count - 1, index - 1);
}

}  // namespace tray
