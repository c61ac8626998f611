/*
 * Fills one notification record and sends it to the desktop to add, change or delete icons by
 * number. Removal counts up from 1, so icons need consecutive numbers from 1 to be covered by the
 * total. Changes and removals rely on the window handle left by an earlier call.
 */
#include "tray/task_bar.h"

#include <algorithm>

#include "settings/utf8.h"

namespace tray {

namespace {

constexpr std::uint32_t kAllFields = ui::kNifMessage | ui::kNifIcon | ui::kNifTip;

ui::NotifyIconData NewRecord() {
    ui::NotifyIconData record;
    record.cbSize = ui::kNotifyIconRecordSize;
    record.uFlags = kAllFields;
    record.uCallbackMessage = ui::kMouseMove;
    record.szTip.fill(' ');
    return record;
}

// The tip, one character 0 after it, blanks up to the end of the field.
void WriteTip(std::array<char, 64>& field, std::string_view tip) {
    // One byte is kept for the closing 0. A 9-byte tip puts it at field[9] and leaves blanks in 10
    // to 63.
    const std::size_t length = settings::utf8::FittingLength(tip, field.size() - 1);
    field.fill(' ');
    std::copy_n(tip.data(), length, field.begin());
    field[length] = '\0';
}

}  // namespace

CTaskBar::CTaskBar(ui::Desktop& desktop, const ui::Window& owner)
    : desktop_(desktop), owner_(owner), record_(NewRecord()) {}

void CTaskBar::hwnd(const ui::Window& window) {
    record_.hWnd = window.Handle();
}

void CTaskBar::AddIcon(std::int32_t lID, std::string_view sTip, std::uint32_t hIcon) {
    record_.cbSize = ui::kNotifyIconRecordSize;
    // Replaces whatever handle hwnd stored before.
    record_.hWnd = owner_.Handle();
    record_.uCallbackMessage = ui::kMouseMove;
    record_.uID = static_cast<std::uint32_t>(lID);
    record_.hIcon = hIcon;
    WriteTip(record_.szTip, sTip);
    record_.uFlags = kAllFields;
    desktop_.ShellNotifyIcon(ui::kNimAdd, record_);
}

void CTaskBar::ChangeIcon(std::int32_t lID, std::uint32_t hIcon) {
    record_.uID = static_cast<std::uint32_t>(lID);
    record_.hIcon = hIcon;
    record_.uFlags = kAllFields;
    desktop_.ShellNotifyIcon(ui::kNimModify, record_);
}

void CTaskBar::RemoveAllIcons(std::int16_t iTotal) {
    // The 32-bit counter can step past a total of 32767, which a 16-bit one could not, so the loop
    // ends.
    for (std::int32_t id = 1; id <= iTotal; ++id) {
        record_.uID = static_cast<std::uint32_t>(id);
        desktop_.ShellNotifyIcon(ui::kNimDelete, record_);
    }
}

}  // namespace tray
