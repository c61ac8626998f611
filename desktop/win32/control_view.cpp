/*
 * Keeps a child window, or an area that the form paints itself, in step with a control of the
 * model. MakeControlView picks the view class by the control's kind, and Sync then brings the view
 * up to date. Font, place, enabled state and visibility of a child window are touched only where
 * they differ from the model. The last place shown is remembered in pixels: it tells whether a
 * move is needed, and which area to redraw for a painted control.
 */
#include "desktop/win32/control_view.h"

#include "desktop/win32/list_views.h"
#include "desktop/win32/shortcut_box_view.h"
#include "desktop/win32/simple_control_views.h"
#include "desktop/win32/text_box_view.h"
#include "ui/file_lists.h"
#include "ui/list_box.h"
#include "ui/simple_controls.h"
#include "ui/units.h"

namespace desktop::win32 {

COLORREF ColorRef(const ui::Color& color) {
    return RGB(color.red, color.green, color.blue);
}

// The window starts as an empty rectangle at the origin, which matches the view's initial
// shownPlace_. For a child window the menu argument carries the id that WM_COMMAND reports back.
HWND CreateChild(ControlHost& host, const wchar_t* windowClass, DWORD style, DWORD exStyle,
                 int id) {
    return ::CreateWindowExW(exStyle, windowClass, L"", WS_CHILD | style, 0, 0, 0, 0,
                             host.ClientWindow(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                             ::GetModuleHandleW(nullptr), nullptr);
}

ControlView::ControlView(ui::Control& model, ControlHost& host, HWND handle, int id)
    : model_(model), host_(host), handle_(handle), id_(id) {}

ControlView::~ControlView() {
    // The window goes before the brush, which it may be using as its background.
    if (handle_ != nullptr) {
        ::DestroyWindow(handle_);
    }
    if (brush_ != nullptr) {
        ::DeleteObject(brush_);
    }
}

HBRUSH ControlView::BrushOf(const ui::Color& color) {
    // One brush is kept at a time: asking for another colour deletes the former, so a handle from
    // an earlier call is good only until the colour changes.
    if (brush_ == nullptr || brushColor_ != color) {
        if (brush_ != nullptr) {
            ::DeleteObject(brush_);
        }
        brush_ = ::CreateSolidBrush(ColorRef(color));
        brushColor_ = color;
    }
    return brush_;
}

void ControlView::Sync() {
    if (handle_ != nullptr) {
        HFONT font = host_.FontOf(model_);
        // Setting the font redraws the control, so it is sent only when it differs.
        if (reinterpret_cast<HFONT>(::SendMessageW(handle_, WM_GETFONT, 0, 0)) != font) {
            ::SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        }
    }
    SyncContent();
    SyncPlace();
    if (handle_ != nullptr) {
        if ((::IsWindowEnabled(handle_) != FALSE) != model_.Enabled()) {
            ::EnableWindow(handle_, model_.Enabled());
        }
        // The window's own style bit is read because IsWindowVisible is also false while a parent
        // is hidden; a child to be hidden would then be passed over and appear with its form.
        const bool shown = (::GetWindowLongPtrW(handle_, GWL_STYLE) & WS_VISIBLE) != 0;
        if (shown != model_.Visible()) {
            ::ShowWindow(handle_, model_.Visible() ? SW_SHOWNA : SW_HIDE);
        }
    } else {
        // A painted control is drawn again with every change.
        ::InvalidateRect(host_.ClientWindow(), &shownPlace_, TRUE);
    }
}

ui::PixelRect ControlView::PlaceInPixels() const {
    const ui::Geometry& place = model_.Place();
    const TwipsPerPixel scale = host_.Scale();
    // The size is converted by itself, not from the converted edges, so a control keeps its pixel
    // size wherever it stands. At 15 twips per pixel a width of 1500 gives 100.
    return {ui::TwipsToPixels(place.left, scale.x), ui::TwipsToPixels(place.top, scale.y),
            ui::TwipsToPixels(place.width, scale.x), ui::TwipsToPixels(place.height, scale.y)};
}

void ControlView::SyncPlace() {
    const ui::PixelRect place = WindowPlace();
    // A RECT holds edges, not a size: left 10 and width 100 give right 110.
    const RECT wanted{place.left, place.top, place.left + place.width, place.top + place.height};
    if (::EqualRect(&wanted, &shownPlace_)) {
        return;
    }
    const RECT before = shownPlace_;
    // Recorded before the window moves and the host is told, so that a Sync reached from either
    // finds the place already up to date.
    shownPlace_ = wanted;
    if (handle_ != nullptr) {
        ::SetWindowPos(handle_, nullptr, place.left, place.top, place.width, place.height,
                       SWP_NOZORDER | SWP_NOACTIVATE);
    }
    host_.ControlMoved(*this, before);
}

std::unique_ptr<ControlView> MakeControlView(ui::Control& control, ControlHost& host, int id) {
    // The casts are unchecked: each relies on Kind() naming the control's real class. A new kind
    // needs its own case here, or its controls get no view.
    switch (control.Kind()) {
        case ui::ControlKind::Label:
            return std::make_unique<LabelView>(static_cast<ui::Label&>(control), host, id);
        case ui::ControlKind::Button:
            return std::make_unique<ButtonView>(static_cast<ui::Button&>(control), host, id);
        case ui::ControlKind::CheckBox:
            return std::make_unique<CheckBoxView>(static_cast<ui::CheckBox&>(control), host, id);
        case ui::ControlKind::TextBox:
            return std::make_unique<TextBoxView>(static_cast<ui::TextBox&>(control), host, id);
        case ui::ControlKind::Shape:
            return std::make_unique<ShapeView>(static_cast<ui::Shape&>(control), host, id);
        case ui::ControlKind::Picture:
            return std::make_unique<PictureView>(static_cast<ui::Picture&>(control), host, id);
        case ui::ControlKind::ListBox:
            return std::make_unique<ListBoxView>(static_cast<ui::ListBox&>(control), host, id);
        case ui::ControlKind::DriveList:
            return std::make_unique<DriveListView>(static_cast<ui::DriveList&>(control), host, id);
        case ui::ControlKind::FolderList:
            return std::make_unique<FolderListView>(static_cast<ui::FolderList&>(control), host,
                                                    id);
        case ui::ControlKind::FileList:
            return std::make_unique<FileListView>(static_cast<ui::FileList&>(control), host, id);
        case ui::ControlKind::ShortcutBox:
            return std::make_unique<ShortcutBoxView>(static_cast<ui::ShortcutBox&>(control), host,
                                                     id);
    }
    return nullptr;
}

}  // namespace desktop::win32
