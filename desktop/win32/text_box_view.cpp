/*
 * Keeps a Win32 edit control and its text box model in step, in both directions. An edit
 * notification reads the whole text and offers it to the model, which takes it or has the former
 * text put back; SyncContent carries the model's text and selection to the control and writes only
 * what differs. shown_ holds the text both sides last agreed on, and selections are converted
 * against it between UTF-16 units and characters. settingText_ silences the notification that the
 * view's own writes cause, and reporting_ silences syncing while the model is being told.
 */
#include "desktop/win32/text_box_view.h"

#include <algorithm>

#include "desktop/win32/wide_text.h"

namespace desktop::win32 {

namespace {

std::wstring WindowText(HWND window) {
    const int length = ::GetWindowTextLengthW(window);
    // GetWindowTextW also writes a terminating zero, hence the extra unit; the resize below cuts
    // the string to what was really copied.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = ::GetWindowTextW(window, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(std::max(0, copied)));
    return text;
}

}  // namespace

TextBoxView::TextBoxView(ui::TextBox& model, ControlHost& host, int id)
    : ControlView(
          model, host,
          CreateChild(host, L"EDIT", WS_TABSTOP | ES_AUTOHSCROLL | ES_LEFT, WS_EX_CLIENTEDGE, id),
          id),
      textBox_(model) {
    // The model limits the length, in characters; the box takes any text.
    ::SendMessageW(Handle(), EM_SETLIMITTEXT, 0, 0);
}

void TextBoxView::Command(int code) {
    switch (code) {
        case EN_CHANGE:
            // SetWindowTextW raises EN_CHANGE before it returns, so without this test ShowText
            // would be taken for typing.
            if (!settingText_) {
                UserEdited();
            }
            break;
        case EN_SETFOCUS:
            Host().ControlFocused(*this);
            break;
        // Moving the caret or selecting changes no text and raises no EN_CHANGE, so the selection
        // is collected when the focus leaves.
        case EN_KILLFOCUS:
            ReportSelection();
            break;
        default:
            break;
    }
}

void TextBoxView::UserEdited() {
    const std::wstring typed = WindowText(Handle());
    if (!TakesInput()) {
        // The typing is undone without asking the model.
        ShowText(shown_);
        return;
    }
    const std::wstring before = shown_;
    reporting_ = true;
    const bool taken = textBox_.UserTypes(Narrow(typed));
    reporting_ = false;
    if (!taken) {
        // Back to the model's text, the caret where the refused typing began.
        DWORD start = 0;
        ::SendMessageW(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
        // With "abc" shown and "x" typed at its end, start is 4 and added is 1, so the caret goes
        // back to 3.
        const auto added =
            static_cast<DWORD>(typed.size() > before.size() ? typed.size() - before.size() : 0);
        ShowText(before);
        const DWORD caret =
            std::min<DWORD>(start > added ? start - added : 0, static_cast<DWORD>(before.size()));
        ::SendMessageW(Handle(), EM_SETSEL, caret, caret);
        ::MessageBeep(MB_OK);
        return;
    }
    shown_ = typed;
    ReportSelection();
}

TextBoxView::Selection TextBoxView::ShownSelection() const {
    DWORD start = 0;
    DWORD end = 0;
    ::SendMessageW(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                   reinterpret_cast<LPARAM>(&end));
    const int first = CharacterIndex(shown_, static_cast<int>(start));
    return {first, CharacterIndex(shown_, static_cast<int>(end)) - first};
}

void TextBoxView::ReportSelection() {
    if (!TakesInput()) {
        return;
    }
    const Selection shown = ShownSelection();
    if (shown != Selection{textBox_.SelStart(), textBox_.SelLength()}) {
        reporting_ = true;
        textBox_.Select(shown.start, shown.length);
        reporting_ = false;
    }
}

void TextBoxView::ShowText(const std::wstring& text) {
    settingText_ = true;
    ::SetWindowTextW(Handle(), text.c_str());
    settingText_ = false;
    shown_ = text;
}

void TextBoxView::SyncContent() {
    if (reporting_) {
        return;
    }
    const std::wstring text = Widen(textBox_.Text());
    if (text != shown_) {
        ShowText(text);
    }
    const Selection wanted{textBox_.SelStart(), textBox_.SelLength()};
    if (ShownSelection() != wanted) {
        // Both ends are converted separately because a character may take two units: with a
        // surrogate pair between "a" and "b", start 1 and length 1 become units 1 and 3.
        const int start = Utf16Index(shown_, wanted.start);
        const int end = Utf16Index(shown_, wanted.start + wanted.length);
        ::SendMessageW(Handle(), EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(end));
    }
}

std::optional<HBRUSH> TextBoxView::Colors(HDC dc) {
    if (!textBox_.ForeColor() && !textBox_.BackColor()) {
        return std::nullopt;
    }
    ::SetTextColor(dc, textBox_.ForeColor() ? ColorRef(*textBox_.ForeColor())
                                            : ::GetSysColor(COLOR_WINDOWTEXT));
    const ui::Color back = textBox_.BackColor().value_or(ui::Color{255, 255, 255});
    ::SetBkColor(dc, ColorRef(back));
    return BrushOf(back);
}

}  // namespace desktop::win32
