// Key combinations pressed in a shortcut box, as the X11 and Wayland
// platforms deliver them: with the keysym of the level typed and XKB's key
// code.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <vector>

#include "desktop/qt/shortcut_box_view.h"
#include "qt_test_support.h"
#include "ui/shortcut_box.h"
#include "ui/window.h"

namespace qt_tests {
namespace {

class ShortcutForm : public ui::Window {
public:
    ShortcutForm() : ui::Window("ShortcutForm") {
        SetCaption("Shortcut Form");
        Move(1200, 1200, 4800, 1800);
        Add(box);
        box.Pressed.Connect([this](const ui::Shortcut& shortcut) { pressed.push_back(shortcut); });
    }

    ui::ShortcutBox box{"Shortcut1", {240, 240, 3000, 285}};
    std::vector<ui::Shortcut> pressed;
};

struct PressCase {
    const char* what;
    int qtKey;
    Qt::KeyboardModifiers modifiers;
    quint32 keycode;
    quint32 keysym;
    ui::Shortcut expected;
};

const PressCase kPresses[] = {
    {"Ctrl+Shift+1 on a US layout",
     Qt::Key_Exclam,
     Qt::ControlModifier | Qt::ShiftModifier,
     10,
     0x21,
     {ui::kCtrl | ui::kShift, "1"}},
    {"Alt+Shift+0 on a US layout",
     Qt::Key_ParenRight,
     Qt::AltModifier | Qt::ShiftModifier,
     19,
     0x29,
     {ui::kAlt | ui::kShift, "0"}},
    {"Ctrl+Shift+1 on a French layout",
     Qt::Key_1,
     Qt::ControlModifier | Qt::ShiftModifier,
     10,
     0x31,
     {ui::kCtrl | ui::kShift, "1"}},
    {"Ctrl+Alt+V",
     Qt::Key_V,
     Qt::ControlModifier | Qt::AltModifier,
     55,
     0x76,
     {ui::kCtrl | ui::kAlt, "V"}},
    {"Ctrl+Shift+/ on a US layout",
     Qt::Key_Question,
     Qt::ControlModifier | Qt::ShiftModifier,
     61,
     0x3f,
     {ui::kCtrl | ui::kShift, ""}},
};

TEST(ShortcutBoxInputTest, TheDigitRowIsKnownWithShiftWhateverItsKeysyms) {
    for (const PressCase& press : kPresses) {
        ShortcutForm form;
        WhileShown(form, [&](QDialog& view) {
            auto* line = ControlWidget<QLineEdit>(view, "Shortcut1");
            ASSERT_NE(line, nullptr);
            QKeyEvent event(QEvent::KeyPress, press.qtKey, press.modifiers, press.keycode,
                            press.keysym, 0);
            QApplication::sendEvent(line, &event);
            form.Unload();
        });
        ASSERT_EQ(form.pressed.size(), 1u) << press.what;
        EXPECT_EQ(form.pressed.front().modifiers, press.expected.modifiers) << press.what;
        EXPECT_EQ(form.pressed.front().key, press.expected.key) << press.what;
    }
}

TEST(ShortcutBoxInputTest, OnlyTheDigitRowsKeyCodesAreDigits) {
    EXPECT_EQ(desktop::qt::DigitRowKey(9), nullptr);
    EXPECT_EQ(desktop::qt::DigitRowKey(10)->name, "1");
    EXPECT_EQ(desktop::qt::DigitRowKey(18)->name, "9");
    EXPECT_EQ(desktop::qt::DigitRowKey(19)->name, "0");
    EXPECT_EQ(desktop::qt::DigitRowKey(20), nullptr);
}

}  // namespace
}  // namespace qt_tests
