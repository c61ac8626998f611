#include "desktop/qt/shortcut_box_view.h"

#include <QKeyEvent>

#include "ui/shortcut_keys.h"

namespace desktop::qt {

namespace {

bool IsModifierOrLock(int key) {
    switch (key) {
        case Qt::Key_Control:
        case Qt::Key_Shift:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta:
        case Qt::Key_Super_L:
        case Qt::Key_Super_R:
        case Qt::Key_Hyper_L:
        case Qt::Key_Hyper_R:
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock:
        case Qt::Key_ScrollLock:
        case Qt::Key_unknown:
            return true;
        default:
            return false;
    }
}

std::uint8_t ModifiersOf(Qt::KeyboardModifiers modifiers) {
    std::uint8_t result = 0;
    if (modifiers & Qt::ControlModifier)
        result |= ui::kCtrl;
    if (modifiers & Qt::AltModifier)
        result |= ui::kAlt;
    if (modifiers & Qt::ShiftModifier)
        result |= ui::kShift;
    if (modifiers & Qt::MetaModifier)
        result |= ui::kSuper;
    return result;
}

// The key by its keysym where the platform gives one (X11, Wayland), else by
// Qt's key code for the keys whose codes are those of the keysyms. With
// Shift, a digit's keysym is its Shift level's ("exclam" on a US keyboard):
// the keys of the digit row are then known by their place, as Windows knows
// them whatever the layout.
const ui::ShortcutKey* KeyOf(const QKeyEvent& event) {
    if (const ui::ShortcutKey* key = ui::KeyForKeysym(event.nativeVirtualKey())) {
        return key;
    }
    if (const ui::ShortcutKey* digit = DigitRowKey(event.nativeScanCode())) {
        return digit;
    }
    const int code = event.key();
    if ((code >= Qt::Key_A && code <= Qt::Key_Z) || (code >= Qt::Key_0 && code <= Qt::Key_9)) {
        return ui::KeyForKeysym(static_cast<std::uint32_t>(code));
    }
    if (code >= Qt::Key_F1 && code <= Qt::Key_F24) {
        return ui::KeyForKeysym(static_cast<std::uint32_t>(0xffbe + (code - Qt::Key_F1)));
    }
    return nullptr;
}

}  // namespace

const ui::ShortcutKey* DigitRowKey(std::uint32_t keycode) {
    // XKB's key codes of the keys 1 to 9, then 0 (evdev's plus 8).
    constexpr std::uint32_t kKeyOne = 10;
    constexpr std::uint32_t kKeyZero = 19;
    if (keycode < kKeyOne || keycode > kKeyZero) {
        return nullptr;
    }
    const std::uint32_t digit = keycode == kKeyZero ? 0 : keycode - kKeyOne + 1;
    return ui::KeyForKeysym(0x30 + digit);
}

ShortcutLine::ShortcutLine(QWidget& parent, std::function<bool(QKeyEvent&)> pressed)
    : QLineEdit(&parent), pressed_(std::move(pressed)) {
    setReadOnly(true);
    setFocusPolicy(Qt::StrongFocus);
    setContextMenuPolicy(Qt::NoContextMenu);
}

// Key presses come here before the window's shortcuts, mnemonics and Tab
// handling see them.
bool ShortcutLine::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        auto& key = static_cast<QKeyEvent&>(*event);
        if (IsModifierOrLock(key.key())) {
            event->accept();
            return true;
        }
        if (pressed_ && pressed_(key)) {
            event->accept();
            return true;
        }
    }
    return QLineEdit::event(event);
}

ShortcutBoxView::ShortcutBoxView(ui::ShortcutBox& model, QWidget& parent, ControlHost& host)
    : ControlView(model,
                  new ShortcutLine(parent,
                                   [this](QKeyEvent& event) {
                                       return event.type() == QEvent::ShortcutOverride
                                                  ? !LeftToWindow(event)
                                                  : Pressed(event);
                                   }),
                  host),
      box_(model) {}

bool ShortcutBoxView::LeftToWindow(const QKeyEvent& event) const {
    const ui::ShortcutKey* key = KeyOf(event);
    return key != nullptr &&
           ui::ShortcutBox::LeftToWindow({ModifiersOf(event.modifiers()), std::string(key->name)});
}

bool ShortcutBoxView::Pressed(const QKeyEvent& event) {
    if (LeftToWindow(event)) {
        return false;
    }
    if (event.isAutoRepeat() || !TakesInput()) {
        return true;
    }
    const ui::ShortcutKey* key = KeyOf(event);
    box_.UserPresses(
        {ModifiersOf(event.modifiers()), key ? std::string(key->name) : std::string()});
    return true;
}

void ShortcutBoxView::SyncContent() {
    auto& line = static_cast<QLineEdit&>(Widget());
    const QString caption = QString::fromStdString(box_.Caption());
    if (line.text() != caption) {
        line.setText(caption);
    }
}

}  // namespace desktop::qt
