#pragma once

#include <QLineEdit>
#include <cstdint>
#include <functional>

#include "desktop/qt/control_view.h"
#include "ui/shortcut_box.h"
#include "ui/shortcut_keys.h"

namespace desktop::qt {

// The digit key at an XKB key code of the digit row, whatever its keysyms.
const ui::ShortcutKey* DigitRowKey(std::uint32_t keycode);

// The line of a shortcut box: shows the model's caption and hands every key
// combination pressed in it to the view instead of editing.
class ShortcutLine final : public QLineEdit {
public:
    ShortcutLine(QWidget& parent, std::function<bool(QKeyEvent&)> pressed);

protected:
    bool event(QEvent* event) override;

private:
    std::function<bool(QKeyEvent&)> pressed_;
};

class ShortcutBoxView final : public ControlView {
public:
    ShortcutBoxView(ui::ShortcutBox& model, QWidget& parent, ControlHost& host);

protected:
    void SyncContent() override;

private:
    // False when the key is left to the window.
    bool Pressed(const QKeyEvent& event);
    bool LeftToWindow(const QKeyEvent& event) const;

    ui::ShortcutBox& box_;
};

}  // namespace desktop::qt
