#include "desktop/win32/notify_icon_record.h"

#include <algorithm>
#include <string>

#include "desktop/win32/wide_text.h"

namespace desktop::win32 {

namespace {

static_assert(ui::kNifMessage == NIF_MESSAGE && ui::kNifIcon == NIF_ICON && ui::kNifTip == NIF_TIP,
              "the record's flags are the platform's");
static_assert(ui::kNimAdd == NIM_ADD && ui::kNimModify == NIM_MODIFY &&
                  ui::kNimDelete == NIM_DELETE,
              "the record's messages are the platform's");

constexpr std::size_t kFirstFormTipCharacters = 64;

// The tip, cut so that a character 0 still fits. (The record's 64 bytes of
// UTF-8 never make more than 64 UTF-16 units, and CTaskBar cuts the tip at a
// character's boundary.)
std::wstring FittingTip(std::string_view tip) {
    std::wstring wide = Widen(tip);
    if (wide.size() > kFirstFormTipCharacters - 1) {
        wide.resize(kFirstFormTipCharacters - 1);
    }
    return wide;
}

}  // namespace

std::optional<NOTIFYICONDATAW> PlatformIconRecord(const ui::NotifyIconData& record, HWND owner,
                                                  HICON icon) {
    if (record.cbSize != ui::kNotifyIconRecordSize) {
        return std::nullopt;
    }
    NOTIFYICONDATAW platform{};
    platform.cbSize = NOTIFYICONDATAW_V1_SIZE;
    platform.hWnd = owner;
    platform.uID = record.uID;
    // The first form knows these three flags only.
    platform.uFlags = record.uFlags & (NIF_MESSAGE | NIF_ICON | NIF_TIP);
    platform.uCallbackMessage = record.uCallbackMessage;
    platform.hIcon = icon;
    const std::wstring tip = FittingTip(record.Tip());
    std::copy(tip.begin(), tip.end(), platform.szTip);
    platform.szTip[tip.size()] = L'\0';
    return platform;
}

}  // namespace desktop::win32
