#pragma once

#include <xcb/xcb.h>
#include <QAbstractNativeEventFilter>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "ui/global_shortcuts.h"

namespace desktop::qt {

// Shortcuts as passive key grabs on the X root window: a grab for each
// combination of the lock keys (Caps Lock, Num Lock, Scroll Lock) that may
// be on, so that the shortcut works whichever of them is on.
class X11KeyGrabs final : public QAbstractNativeEventFilter {
public:
    X11KeyGrabs(xcb_connection_t* connection, xcb_window_t root);
    X11KeyGrabs(const X11KeyGrabs&) = delete;
    X11KeyGrabs& operator=(const X11KeyGrabs&) = delete;
    ~X11KeyGrabs() override;

    // Taken, or UsedByAnotherProgram when the server refuses any of the
    // grabs (BadAccess): then none of them is kept.
    ui::ShortcutGrab Grab(ui::ShortcutAction action, const ui::Shortcut& shortcut);
    void Release(ui::ShortcutAction action);
    // Runs from the event loop, after the key event has been handled.
    void OnPressed(std::function<void(ui::ShortcutAction)> pressed) {
        pressed_ = std::move(pressed);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    struct Held {
        xcb_keycode_t keycode = 0;
        std::uint16_t modifiers = 0;
    };
    std::vector<xcb_keycode_t> KeycodesOf(std::uint32_t keysym) const;
    std::uint16_t MaskOfKey(std::uint32_t keysym) const;
    std::vector<std::uint16_t> LockVariants() const;
    // The X error code of the first refusal (BadAccess before any other), 0
    // when every grab was taken.
    std::uint8_t GrabAllVariants(xcb_keycode_t keycode, std::uint16_t modifiers);
    void UngrabAllVariants(xcb_keycode_t keycode, std::uint16_t modifiers);

    xcb_connection_t* connection_;
    xcb_window_t root_;
    std::map<ui::ShortcutAction, std::vector<Held>> held_;
    std::uint16_t superMask_ = XCB_MOD_MASK_4;
    std::function<void(ui::ShortcutAction)> pressed_;
};

}  // namespace desktop::qt
