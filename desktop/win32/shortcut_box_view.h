#pragma once

#include "desktop/win32/control_view.h"
#include "ui/shortcut_box.h"

namespace desktop::win32 {

// A read-only edit box that takes key combinations: its own window
// procedure sees every key before the dialog's keyboard handling does and
// hands each combination to the model.
class ShortcutBoxView final : public ControlView {
public:
    ShortcutBoxView(ui::ShortcutBox& model, ControlHost& host, int id);
    ~ShortcutBoxView() override;

    void Command(int code) override;

protected:
    void SyncContent() override;

private:
    static LRESULT CALLBACK BoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                    UINT_PTR id, DWORD_PTR self);
    // False when the key is left to the window.
    bool KeyDown(WPARAM virtualKey);

    ui::ShortcutBox& box_;
};

}  // namespace desktop::win32
