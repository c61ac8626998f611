#pragma once

#include <cstdint>
#include <string_view>

#include "ui/desktop.h"
#include "ui/notify_icon_data.h"
#include "ui/window.h"

namespace tray {

// The tray program's icons in the notification area. The object keeps one
// icon record for its whole life; every call to the desktop passes the whole
// record with what earlier calls left in it, and each operation changes only
// the fields it names. No operation reports a failure.
class CTaskBar {
public:
    // `owner` is the window that owns the icons and receives their mouse events.
    CTaskBar(ui::Desktop& desktop, const ui::Window& owner);

    // Stores the window's handle in the record. Calls nothing.
    void hwnd(const ui::Window& window);
    // Adds icon `lID` with a tip and a picture, owned by the owner window. A
    // tip too long for the record is cut to 63 bytes, at a character boundary.
    void AddIcon(std::int32_t lID, std::string_view sTip, std::uint32_t hIcon);
    // Gives icon `lID` a new picture; tip and callback go along unchanged.
    void ChangeIcon(std::int32_t lID, std::uint32_t hIcon);
    // Deletes the icons 1 to `iTotal`; nothing when `iTotal` is 0 or less.
    void RemoveAllIcons(std::int16_t iTotal);

    const ui::NotifyIconData& Record() const { return record_; }

private:
    ui::Desktop& desktop_;
    const ui::Window& owner_;
    ui::NotifyIconData record_;
};

}  // namespace tray
