/*
 * Merges a change record into a kept one, leaving the kept cbSize, hWnd and uID as they are.
 */
#include "ui/notify_icon_change.h"

namespace ui {

void ApplyIconChange(NotifyIconData& kept, const NotifyIconData& change) {
    if ((change.uFlags & kNifMessage) != 0) {
        kept.uCallbackMessage = change.uCallbackMessage;
    }
    if ((change.uFlags & kNifIcon) != 0) {
        kept.hIcon = change.hIcon;
    }
    if ((change.uFlags & kNifTip) != 0) {
        kept.szTip = change.szTip;
    }
    // Kept flags 1 and change flags 4 give 5.
    kept.uFlags |= change.uFlags;
}

}  // namespace ui
