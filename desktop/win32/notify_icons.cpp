/*
 * Passes icon requests to the shell and mirrors the accepted ones in `icons_`. Handle calls the
 * shell first and updates the map second, so a refused request leaves the map as it was.
 * TaskbarCreated and the destructor replay the map through Call, which does not touch it.
 */
#include "desktop/win32/notify_icons.h"

#include "desktop/win32/artwork.h"
#include "desktop/win32/notify_icon_record.h"
#include "ui/notify_icon_change.h"

namespace desktop::win32 {

NotifyIcons::NotifyIcons(OwnerLookup owners) : owners_(std::move(owners)) {}

NotifyIcons::~NotifyIcons() {
    for (const auto& [key, record] : icons_) {
        Call(NIM_DELETE, record);
    }
}

bool NotifyIcons::Call(std::uint32_t message, const ui::NotifyIconData& record) {
    const int size = ::GetSystemMetrics(SM_CXSMICON);
    // The record holds 32-bit numbers, so owner and icon are looked up on every call, including
    // the replay after a taskbar restart.
    const std::optional<NOTIFYICONDATAW> platform =
        PlatformIconRecord(record, owners_(record.hWnd), IconFor(record.hIcon, size));
    if (!platform) {
        return false;
    }
    NOTIFYICONDATAW data = *platform;
    return ::Shell_NotifyIconW(message, &data) != FALSE;
}

bool NotifyIcons::Handle(std::uint32_t message, const ui::NotifyIconData& record) {
    const bool done = Call(message, record);
    if (done) {
        Keep(message, record);
    }
    return done;
}

void NotifyIcons::Keep(std::uint32_t message, const ui::NotifyIconData& record) {
    // The icon id alone would not do: two windows may use the same id.
    const Key key{record.hWnd, record.uID};
    switch (message) {
        case NIM_ADD:
            icons_[key] = record;
            break;
        case NIM_MODIFY:
            // A change is merged into the kept record, since it may carry only some fields. For an
            // icon that is not kept, nothing is stored.
            if (const auto found = icons_.find(key); found != icons_.end()) {
                ui::ApplyIconChange(found->second, record);
            }
            break;
        case NIM_DELETE:
            icons_.erase(key);
            break;
        default:
            break;
    }
}

void NotifyIcons::TaskbarCreated() {
    for (const auto& [key, record] : icons_) {
        Call(NIM_ADD, record);
    }
}

}  // namespace desktop::win32
