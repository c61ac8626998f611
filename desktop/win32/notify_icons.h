#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <utility>

#include "desktop/win32/win32_api.h"
#include "ui/notify_icon_data.h"

namespace desktop::win32 {

// The program's icons in the notification area, through Shell_NotifyIconW.
// The shell sends each icon's callback message to its owner window itself.
// The icons that were added are kept, so that they come back when the
// taskbar is created anew (explorer restarted).
class NotifyIcons {
public:
    // The real window of a record's 32-bit window handle (a form's
    // ui::Window::Handle()); none for a handle that names no window.
    using OwnerLookup = std::function<HWND(std::uint32_t)>;

    explicit NotifyIcons(OwnerLookup owners);
    NotifyIcons(const NotifyIcons&) = delete;
    NotifyIcons& operator=(const NotifyIcons&) = delete;
    // Takes the icons that are still there away.
    ~NotifyIcons();

    // Add, modify or delete; the platform's answer.
    bool Handle(std::uint32_t message, const ui::NotifyIconData& record);
    // The taskbar was created anew: adds the kept icons again.
    void TaskbarCreated();

private:
    using Key = std::pair<std::uint32_t, std::uint32_t>;
    bool Call(std::uint32_t message, const ui::NotifyIconData& record);
    void Keep(std::uint32_t message, const ui::NotifyIconData& record);

    OwnerLookup owners_;
    std::map<Key, ui::NotifyIconData> icons_;
};

}  // namespace desktop::win32
