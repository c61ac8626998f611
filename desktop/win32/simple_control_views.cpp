#include "desktop/win32/simple_control_views.h"

#include <algorithm>

#include "desktop/win32/artwork.h"
#include "desktop/win32/wide_text.h"

namespace desktop::win32 {

namespace {

// SS_NOPREFIX shows an ampersand as itself instead of underlining the next letter. The result must
// stay within SyncStyle's `kLookBits`, or its comparison would never match and each sync would
// repaint.
DWORD LabelStyle(const ui::Label& label) {
    DWORD style = SS_NOPREFIX;
    switch (label.Alignment()) {
        case ui::TextAlignment::Center:
            style |= SS_CENTER;
            break;
        case ui::TextAlignment::Right:
            style |= SS_RIGHT;
            break;
        case ui::TextAlignment::Left:
            // An autosized label must not wrap, because TextSize measures its lines without word
            // breaks.
            style |= label.AutoSize() ? SS_LEFTNOWORDWRAP : SS_LEFT;
            break;
    }
    return style;
}

// Changes the style bits that a static text's look depends on. The single
// border is the half-sunken edge that SS_SUNKEN gives at creation; later it
// has to be set as that edge itself.
void SyncStyle(HWND window, DWORD wanted, bool border) {
    constexpr DWORD kLookBits = SS_TYPEMASK | SS_NOPREFIX;
    const auto style = static_cast<DWORD>(::GetWindowLongPtrW(window, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(::GetWindowLongPtrW(window, GWL_EXSTYLE));
    // Only the edge bit is changed; the window's other extended styles are carried over. Windows
    // caches frame data, so the new edge shows only after the SWP_FRAMECHANGED call below.
    const DWORD wantedEx = border ? exStyle | WS_EX_STATICEDGE : exStyle & ~WS_EX_STATICEDGE;
    if ((style & kLookBits) == wanted && exStyle == wantedEx) {
        return;
    }
    ::SetWindowLongPtrW(window, GWL_STYLE, (style & ~kLookBits) | wanted);
    ::SetWindowLongPtrW(window, GWL_EXSTYLE, wantedEx);
    ::SetWindowPos(window, nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    ::InvalidateRect(window, nullptr, TRUE);
}

// Measures the text in the window's own font. DT_CALCRECT draws nothing and only grows the box,
// counting line breaks in the text. An empty text, or a missing device context, gives 0 by 0.
SIZE TextSize(HWND window, const std::wstring& text) {
    SIZE size{0, 0};
    HDC dc = ::GetDC(window);
    if (dc == nullptr) {
        return size;
    }
    HGDIOBJ old =
        ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(window, WM_GETFONT, 0, 0)));
    RECT box{0, 0, 0, 0};
    if (!text.empty()) {
        ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box,
                    DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS);
    }
    ::SelectObject(dc, old);
    ::ReleaseDC(window, dc);
    size.cx = box.right - box.left;
    size.cy = box.bottom - box.top;
    return size;
}

}  // namespace

void SyncWindowText(HWND window, std::wstring& shown, const std::string& text) {
    std::wstring wanted = Widen(text);
    // `shown` is the caller's memory of the last text set, which saves reading it back from the
    // window. Text changed on the window by any other route would go unnoticed here.
    if (wanted != shown) {
        shown = std::move(wanted);
        ::SetWindowTextW(window, shown.c_str());
    }
}

LabelView::LabelView(ui::Label& model, ControlHost& host, int id)
    : ControlView(model, host, CreateChild(host, L"STATIC", 0, 0, id), id), label_(model) {}

void LabelView::SyncContent() {
    SyncStyle(Handle(), LabelStyle(label_), label_.BorderSingle());
    SyncWindowText(Handle(), shown_, label_.Caption());
}

ui::PixelRect LabelView::PlaceInPixels() const {
    ui::PixelRect place = ControlView::PlaceInPixels();
    if (label_.AutoSize()) {
        // The size comes from `shown_`, not from the model's caption, so SyncContent has to run
        // first; until then an autosized label measures 0 by 0. Position still comes from the base
        // class.
        const SIZE size = TextSize(Handle(), shown_);
        place.width = size.cx;
        place.height = size.cy;
    }
    return place;
}

std::optional<HBRUSH> LabelView::Colors(HDC dc) {
    ::SetTextColor(
        dc, label_.ForeColor() ? ColorRef(*label_.ForeColor()) : ::GetSysColor(COLOR_BTNTEXT));
    // The background colour fills behind the letters and the returned brush fills the rest, so
    // both must have the same colour.
    if (label_.BackColor() && !label_.Transparent()) {
        ::SetBkColor(dc, ColorRef(*label_.BackColor()));
        return BrushOf(*label_.BackColor());
    }
    // Nothing but the window's own background lies beneath a label.
    ::SetBkMode(dc, TRANSPARENT);
    // System colour brushes belong to Windows, so whoever receives this one must not delete it.
    return ::GetSysColorBrush(COLOR_BTNFACE);
}

// BS_NOTIFY is what makes the button send BN_SETFOCUS, on which Command relies to report the
// focus.
ButtonView::ButtonView(ui::Button& model, ControlHost& host, int id)
    : ControlView(model, host,
                  CreateChild(host, L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON | BS_NOTIFY, 0, id), id),
      button_(model) {}

void ButtonView::SyncContent() {
    SyncWindowText(Handle(), shown_, button_.Caption());
    // The style is read from the window rather than remembered, because the dialog manager also
    // moves the default-button look as the focus changes.
    const auto style = static_cast<DWORD>(::GetWindowLongPtrW(Handle(), GWL_STYLE)) & BS_TYPEMASK;
    const DWORD wanted = button_.IsDefault() ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    if (style != wanted) {
        ::SendMessageW(Handle(), BM_SETSTYLE, wanted, TRUE);
    }
}

void ButtonView::Command(int code) {
    if (code == BN_CLICKED && TakesInput()) {
        button_.Press();
    } else if (code == BN_SETFOCUS) {
        Host().ControlFocused(*this);
    }
}

// BS_CHECKBOX, unlike BS_AUTOCHECKBOX, does not toggle itself on a click, which leaves the state
// to the model.
CheckBoxView::CheckBoxView(ui::CheckBox& model, ControlHost& host, int id)
    : ControlView(model, host,
                  CreateChild(host, L"BUTTON", WS_TABSTOP | BS_CHECKBOX | BS_NOTIFY, 0, id), id),
      checkBox_(model) {}

void CheckBoxView::SyncContent() {
    SyncWindowText(Handle(), shown_, checkBox_.Caption());
    const WPARAM wanted = checkBox_.Checked() ? BST_CHECKED : BST_UNCHECKED;
    if (static_cast<WPARAM>(::SendMessageW(Handle(), BM_GETCHECK, 0, 0)) != wanted) {
        ::SendMessageW(Handle(), BM_SETCHECK, wanted, 0);
    }
}

void CheckBoxView::Command(int code) {
    if (code == BN_CLICKED && TakesInput() && checkBox_.Enabled()) {
        // Only the model changes here. The check mark follows when SyncContent next compares the
        // two.
        checkBox_.SetChecked(!checkBox_.Checked());
    } else if (code == BN_SETFOCUS) {
        Host().ControlFocused(*this);
    }
}

std::optional<HBRUSH> CheckBoxView::Colors(HDC dc) {
    // With neither colour set, no brush is offered and the choice is left to the caller, unlike a
    // label, which returns a brush in every case.
    if (!checkBox_.ForeColor() && !checkBox_.BackColor()) {
        return std::nullopt;
    }
    ::SetTextColor(dc, checkBox_.ForeColor() ? ColorRef(*checkBox_.ForeColor())
                                             : ::GetSysColor(COLOR_BTNTEXT));
    if (checkBox_.BackColor()) {
        ::SetBkColor(dc, ColorRef(*checkBox_.BackColor()));
        return BrushOf(*checkBox_.BackColor());
    }
    ::SetBkMode(dc, TRANSPARENT);
    return ::GetSysColorBrush(COLOR_BTNFACE);
}

ShapeView::ShapeView(ui::Shape& model, ControlHost& host, int id)
    : ControlView(model, host, nullptr, id), shape_(model) {}

void ShapeView::Paint(HDC dc) {
    // There is no child window to hide, so visibility has to be tested at each painting.
    // PictureView does the same.
    if (!shape_.Visible()) {
        return;
    }
    const ui::PixelRect place = PlaceInPixels();
    HPEN pen = ::CreatePen(PS_SOLID, 1, ColorRef(shape_.BorderColor()));
    HGDIOBJ oldPen = ::SelectObject(dc, pen);
    // The null brush leaves the inside untouched, so only the outline is drawn. Rectangle excludes
    // the right and bottom coordinates: left 10 and width 100 cover pixels 10 to 109. The old pen
    // must be selected back before the new one is deleted.
    HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(NULL_BRUSH));
    ::Rectangle(dc, place.left, place.top, place.left + place.width, place.top + place.height);
    ::SelectObject(dc, oldBrush);
    ::SelectObject(dc, oldPen);
    ::DeleteObject(pen);
}

PictureView::PictureView(ui::Picture& model, ControlHost& host, int id)
    : ControlView(model, host, nullptr, id), picture_(model) {}

void PictureView::Paint(HDC dc) {
    if (!picture_.Visible()) {
        return;
    }
    const ui::PixelRect place = PlaceInPixels();
    if (picture_.BackColor()) {
        const RECT area{place.left, place.top, place.left + place.width, place.top + place.height};
        ::FillRect(dc, &area, BrushOf(*picture_.BackColor()));
    }
    // The icon fills the box, which grows with the screen's resolution.
    const int size = std::min(place.width, place.height);
    const OwnedIcon icon(picture_.Image(), size);
    if (icon.Get() != nullptr) {
        ::DrawIconEx(dc, place.left, place.top, icon.Get(), size, size, 0, nullptr, DI_NORMAL);
    }
}

}  // namespace desktop::win32
