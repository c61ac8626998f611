#pragma once

#include <QLineEdit>
#include <QValidator>

#include "desktop/qt/control_view.h"
#include "ui/simple_controls.h"

namespace desktop::qt {

// Refuses an edit that would leave more characters (code points) than the
// limit; 0 means no limit. The program's own texts are not checked: a text
// the program sets is shown whole, as the text box model keeps it.
class CharacterLimit final : public QValidator {
public:
    explicit CharacterLimit(QObject* parent) : QValidator(parent) {}
    void SetLimit(int characters) { limit_ = characters; }
    State validate(QString& input, int& position) const override;

private:
    int limit_ = 0;
};

// A one-line text box. What the user types goes to the model as typing
// (which the model may refuse); the selection follows both ways.
class TextBoxView final : public ControlView {
public:
    TextBoxView(ui::TextBox& model, QWidget& parent, ControlHost& host);

protected:
    void SyncContent() override;
    ColorRoles Roles() const override;

private:
    void UserEdited(const QString& text);
    void ReportSelection();
    struct Selection {
        int start = 0;
        int length = 0;
        friend bool operator==(const Selection&, const Selection&) = default;
    };
    // In characters.
    Selection ShownSelection() const;

    ui::TextBox& textBox_;
    QLineEdit* widget_;
    CharacterLimit* limit_;
};

}  // namespace desktop::qt
