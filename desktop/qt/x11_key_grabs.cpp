/*
 * Turns shortcuts into passive key grabs on the X root window and reports their presses. Grab
 * translates a key and its modifiers into keycodes and a mask through the server's current
 * mappings, takes the grabs and records them in held_. nativeEventFilter looks each key press up
 * there and posts the action to the handler set by OnPressed. Release and the destructor undo what
 * held_ records. The application object must exist before construction, since the constructor
 * installs the filter in it.
 */
#include "desktop/qt/x11_key_grabs.h"

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>

#include "desktop/qt/x11_wire.h"
#include "ui/shortcut_keys.h"

namespace desktop::qt {

namespace {

constexpr std::uint32_t kNumLockKeysym = 0xff7f;
constexpr std::uint32_t kScrollLockKeysym = 0xff14;
constexpr std::uint32_t kSuperKeysym = 0xffeb;  // Super_L
// The X protocol's error code for a key combination that another client has already grabbed.
constexpr std::uint8_t kBadAccess = 10;

// Control and Shift have fixed bits in X and Alt is taken to be Mod1, but the bit of Super depends
// on the server's mapping, so the caller passes it in.
std::uint16_t MaskOf(std::uint8_t modifiers, std::uint16_t superMask) {
    std::uint16_t mask = 0;
    if (modifiers & ui::kCtrl)
        mask |= XCB_MOD_MASK_CONTROL;
    if (modifiers & ui::kAlt)
        mask |= XCB_MOD_MASK_1;
    if (modifiers & ui::kShift)
        mask |= XCB_MOD_MASK_SHIFT;
    if (modifiers & ui::kSuper)
        mask |= superMask;
    return mask;
}

}  // namespace

X11KeyGrabs::X11KeyGrabs(xcb_connection_t* connection, xcb_window_t root)
    : connection_(connection), root_(root) {
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11KeyGrabs::~X11KeyGrabs() {
    // The application object may be gone before this one; the grabs are given back either way.
    if (QCoreApplication::instance()) {
        QCoreApplication::instance()->removeNativeEventFilter(this);
    }
    for (const auto& [action, grabs] : held_) {
        for (const Held& held : grabs) {
            UngrabAllVariants(held.keycode, held.modifiers);
        }
    }
    xcb_flush(connection_);
}

// Every key that produces the keysym at any level.
std::vector<xcb_keycode_t> X11KeyGrabs::KeycodesOf(std::uint32_t keysym) const {
    const xcb_setup_t* setup = xcb_get_setup(connection_);
    const int first = setup->min_keycode;
    // Both ends count: keycodes 8 to 255 make 248 keys, which still fits the request's one-byte
    // count.
    const int count = setup->max_keycode - first + 1;
    const Reply<xcb_get_keyboard_mapping_reply_t> reply(
        xcb_get_keyboard_mapping_reply(connection_,
                                       xcb_get_keyboard_mapping(connection_, setup->min_keycode,
                                                                static_cast<std::uint8_t>(count)),
                                       nullptr),
        &std::free);
    std::vector<xcb_keycode_t> keycodes;
    if (!reply) {
        return keycodes;
    }
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(reply.get());
    const int perKey = reply->keysyms_per_keycode;
    // A lower-case letter also matches as its capital, for mappings that list only that: 0x76 (v)
    // gives 0x56 (V). Other keysyms must match exactly.
    const std::uint32_t upper = keysym >= 0x61 && keysym <= 0x7a ? keysym - 0x20 : keysym;
    for (int k = 0; k < count; ++k) {
        const xcb_keysym_t* begin = syms + k * perKey;
        // Only a key's first two keysyms, plain and shifted, are compared, so a symbol that needs
        // a further level or group does not make the key match.
        if (std::any_of(begin, begin + std::min(perKey, 2),
                        [&](xcb_keysym_t sym) { return sym == keysym || sym == upper; })) {
            keycodes.push_back(static_cast<xcb_keycode_t>(first + k));
        }
    }
    return keycodes;
}

// The modifier bit that the key sets, from the server's modifier mapping.
std::uint16_t X11KeyGrabs::MaskOfKey(std::uint32_t keysym) const {
    const std::vector<xcb_keycode_t> keycodes = KeycodesOf(keysym);
    const Reply<xcb_get_modifier_mapping_reply_t> reply(
        xcb_get_modifier_mapping_reply(connection_, xcb_get_modifier_mapping(connection_), nullptr),
        &std::free);
    if (!reply || keycodes.empty()) {
        return 0;
    }
    const xcb_keycode_t* map = xcb_get_modifier_mapping_keycodes(reply.get());
    const int perModifier = reply->keycodes_per_modifier;
    // The mapping is a table of eight rows, one for each modifier bit, with perModifier keycodes
    // in each. With four per row, a key found at index 17 is in row 4 and gives 1 << 4 = 0x10.
    // Unused places hold 0, which is no valid keycode and so matches nothing.
    for (int modifier = 0; modifier < 8; ++modifier) {
        for (int i = 0; i < perModifier; ++i) {
            if (std::ranges::find(keycodes, map[modifier * perModifier + i]) != keycodes.end()) {
                return static_cast<std::uint16_t>(1u << modifier);
            }
        }
    }
    return 0;
}

// Builds each sum of lock bits by doubling the list for each lock. With Caps Lock at 0x02 and Num
// Lock at 0x10, {0} becomes {0, 0x02} and then {0, 0x02, 0x10, 0x12}. A lock key that sets no
// modifier is left out, as it cannot change the state of a press.
std::vector<std::uint16_t> X11KeyGrabs::LockVariants() const {
    std::vector<std::uint16_t> locks{XCB_MOD_MASK_LOCK};
    for (std::uint32_t keysym : {kNumLockKeysym, kScrollLockKeysym}) {
        if (const std::uint16_t mask = MaskOfKey(keysym)) {
            locks.push_back(mask);
        }
    }
    std::vector<std::uint16_t> variants{0};
    for (std::uint16_t lock : locks) {
        const std::size_t count = variants.size();
        for (std::size_t i = 0; i < count; ++i) {
            if ((variants[i] & lock) == 0) {
                variants.push_back(static_cast<std::uint16_t>(variants[i] | lock));
            }
        }
    }
    return variants;
}

std::uint8_t X11KeyGrabs::GrabAllVariants(xcb_keycode_t keycode, std::uint16_t modifiers) {
    std::vector<xcb_void_cookie_t> cookies;
    for (std::uint16_t variant : LockVariants()) {
        // X matches a passive grab on the exact modifier state, hence a grab for each variant. All
        // requests go out before the first answer is awaited, which saves a round trip for each of
        // them.
        cookies.push_back(xcb_grab_key_checked(connection_, 0, root_,
                                               static_cast<std::uint16_t>(modifiers | variant),
                                               keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    }
    std::uint8_t refusal = 0;
    for (xcb_void_cookie_t cookie : cookies) {
        if (const Reply<xcb_generic_error_t> error(xcb_request_check(connection_, cookie),
                                                   &std::free);
            error && refusal != kBadAccess) {
            refusal = error->error_code;
        }
    }
    if (refusal != 0) {
        // Some variants may have been taken before or after the refused one; a key that works only
        // with certain locks on must not remain.
        UngrabAllVariants(keycode, modifiers);
    }
    return refusal;
}

void X11KeyGrabs::UngrabAllVariants(xcb_keycode_t keycode, std::uint16_t modifiers) {
    for (std::uint16_t variant : LockVariants()) {
        xcb_ungrab_key(connection_, keycode, root_,
                       static_cast<std::uint16_t>(modifiers | variant));
    }
}

ui::ShortcutGrab X11KeyGrabs::Grab(ui::ShortcutAction action, const ui::Shortcut& shortcut) {
    // The old shortcut goes first, so the action has none if the new one then fails.
    Release(action);
    const ui::ShortcutKey* key = ui::FindShortcutKey(shortcut.key);
    const std::vector<xcb_keycode_t> keycodes =
        key ? KeycodesOf(key->keysym) : std::vector<xcb_keycode_t>{};
    if (keycodes.empty()) {
        return ui::ShortcutGrab::NotPossible;
    }
    // Read anew for each grab, since the user may have changed the modifier mapping. Without a bit
    // for Super, a shortcut such as Super+V would be grabbed as plain V.
    superMask_ = MaskOfKey(kSuperKeysym);
    if ((shortcut.modifiers & ui::kSuper) != 0 && superMask_ == 0) {
        return ui::ShortcutGrab::NotPossible;
    }
    const std::uint16_t modifiers = MaskOf(shortcut.modifiers, superMask_);
    std::vector<Held> grabs;
    for (xcb_keycode_t keycode : keycodes) {
        // A symbol can sit on several keys; one refused key undoes those already taken for this
        // shortcut, so held_ records a shortcut whole or not at all.
        if (const std::uint8_t refusal = GrabAllVariants(keycode, modifiers); refusal != 0) {
            for (const Held& held : grabs) {
                UngrabAllVariants(held.keycode, held.modifiers);
            }
            xcb_flush(connection_);
            return refusal == kBadAccess ? ui::ShortcutGrab::UsedByAnotherProgram
                                         : ui::ShortcutGrab::NotPossible;
        }
        grabs.push_back({keycode, modifiers});
    }
    held_[action] = std::move(grabs);
    xcb_flush(connection_);
    return ui::ShortcutGrab::Taken;
}

void X11KeyGrabs::Release(ui::ShortcutAction action) {
    const auto found = held_.find(action);
    if (found == held_.end()) {
        return;
    }
    for (const Held& held : found->second) {
        UngrabAllVariants(held.keycode, held.modifiers);
    }
    held_.erase(found);
    xcb_flush(connection_);
}

// The press is handed on from the event loop: the entry menu that it opens
// runs a loop of its own, which must not run inside the filter.
bool X11KeyGrabs::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks events sent by another client with SendEvent; the rest is the event type.
    if ((event->response_type & 0x7f) != XCB_KEY_PRESS) {
        return false;
    }
    const auto* press = static_cast<const xcb_key_press_event_t*>(message);
    if (press->event != root_) {
        return false;
    }
    // The state of a press also carries lock and mouse button bits, which must not count. Ctrl+Alt
    // is 0x0C; with Num Lock on the state is 0x1C, and masking brings it back to 0x0C.
    const auto relevant = static_cast<std::uint16_t>(XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT |
                                                     XCB_MOD_MASK_1 | superMask_);
    for (const auto& [action, grabs] : held_) {
        for (const Held& held : grabs) {
            if (held.keycode == press->detail &&
                (press->state & relevant) == (held.modifiers & relevant)) {
                const ui::ShortcutAction pressedAction = action;
                QTimer::singleShot(0, [this, pressedAction] {
                    if (pressed_) {
                        pressed_(pressedAction);
                    }
                });
                // True ends the handling of the event, so Qt does not process the key press as
                // well.
                return true;
            }
        }
    }
    return false;
}

}  // namespace desktop::qt
