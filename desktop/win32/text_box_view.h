#pragma once

#include <string>

#include "desktop/win32/control_view.h"
#include "ui/simple_controls.h"

namespace desktop::win32 {

// A single-line edit box. What the user types goes to the model, which may
// refuse it (past its length limit in characters): the box then shows the
// model's text again. The selection is kept in characters in the model.
class TextBoxView final : public ControlView {
public:
    TextBoxView(ui::TextBox& model, ControlHost& host, int id);

    void Command(int code) override;
    std::optional<HBRUSH> Colors(HDC dc) override;

protected:
    void SyncContent() override;

private:
    struct Selection {
        int start = 0;
        int length = 0;
        friend bool operator==(const Selection&, const Selection&) = default;
    };

    void UserEdited();
    void ReportSelection();
    Selection ShownSelection() const;
    void ShowText(const std::wstring& text);

    ui::TextBox& textBox_;
    std::wstring shown_;
    // The view reports to the model: what the model changes meanwhile is
    // already on the screen.
    bool reporting_ = false;
    bool settingText_ = false;
};

}  // namespace desktop::win32
