/*
 * Keeps a native window in step with a ui::Window model. The constructor creates the window, its
 * menu bar and a view for each control, and then listens to the model; from there a change in the
 * model runs SyncWindow, which compares the model with what was last shown and passes on the
 * differences. Focus travels both ways, through ApplyModelFocus and ControlFocused. The model may
 * be gone before this object, so ModelAlive guards the paths that input and teardown take. The
 * flags building_, placing_ and detached_ hold back reactions to the form's own work.
 */
#include "desktop/win32/form_window.h"

#include <algorithm>

#include "desktop/win32/artwork.h"
#include "desktop/win32/wide_text.h"
#include "ui/client_area.h"
#include "ui/units.h"

namespace desktop::win32 {

namespace {

constexpr wchar_t kClassName[] = L"Clipmaven.Form";
// Child ids start above the dialog manager's IDOK and IDCANCEL.
constexpr int kFirstControlId = 100;
constexpr int kLargeIcon = 32;
constexpr int kSmallIcon = 16;

void RegisterClassOnce(WNDPROC procedure) {
    static const ATOM atom = [procedure] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.style = CS_DBLCLKS;
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        // A class background given as a system colour is the colour's index plus one.
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = kClassName;
        windowClass.hIcon = IconFor(ui::kAppIcon, kLargeIcon);
        windowClass.hIconSm = IconFor(ui::kAppIcon, kSmallIcon);
        return ::RegisterClassExW(&windowClass);
    }();
    (void)atom;
}

}  // namespace

// WS_CLIPCHILDREN keeps the form's own painting from running over its controls. Without WS_SYSMENU
// a caption has no close button, which is what sets the second dialog style apart. The sizable
// style is also the result for a value outside the cases.
DWORD StyleFor(ui::FrameStyle frame) {
    switch (frame) {
        case ui::FrameStyle::FixedDialog:
            return WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
        case ui::FrameStyle::FixedDialogNoControlBox:
            return WS_POPUP | WS_CAPTION | WS_CLIPCHILDREN;
        case ui::FrameStyle::Sizable:
            break;
    }
    return WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
}

DWORD ExStyleFor(ui::FrameStyle frame) {
    return frame == ui::FrameStyle::Sizable ? WS_EX_WINDOWEDGE : WS_EX_DLGMODALFRAME;
}

// The order matters. The caption and frame are noted before the window is made with them, so the
// first SyncWindow does not set them again. The window receives this object as its creation
// parameter, which Procedure stores on WM_NCCREATE. The listener is set once the controls exist,
// and building_ is cleared before the one SyncWindow that places the finished form.
FormWindow::FormWindow(ui::Window& model, DesktopContext& context, HWND owner)
    : model_(model), modelHandle_(model.Handle()), context_(context) {
    RegisterClassOnce(&FormWindow::Procedure);
    shownCaption_ = Widen(model.Caption());
    shownFrame_ = model.Frame();
    window_ = ::CreateWindowExW(ExStyleFor(model.Frame()), kClassName, shownCaption_.c_str(),
                                StyleFor(model.Frame()), CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, owner,
                                nullptr, ::GetModuleHandleW(nullptr), this);
    if (!model.Menus().empty()) {
        menuBar_ =
            std::make_unique<MenuBar>(window_, model.Menus(), [this] { return TakesInput(); });
    }
    BuildControls();
    model_.SetListener({
        .changed = [this] { SyncWindow(); },
        .focusChanged = [this] { ApplyModelFocus(); },
        .unloaded = [this] { Unloaded(); },
    });
    building_ = false;
    SyncWindow();
}

// Setting detached_ first sends the messages that arrive during teardown to the platform's default
// handling. The listeners capture this object and its views, so a living model must drop them
// before the views go. With a dead model neither it nor the controls are touched, and the menu bar
// is told to forget its models before it is destroyed.
FormWindow::~FormWindow() {
    detached_ = true;
    const bool alive = ModelAlive();
    if (alive) {
        model_.SetListener({});
        for (const auto& view : views_) {
            view->Model().SetChangeListener({});
        }
    }
    if (menuBar_ && !alive) {
        menuBar_->ForgetModels();
    }
    menuBar_.reset();
    views_.clear();
    // Procedure sets window_ to null on WM_NCDESTROY, so a window the platform has already
    // destroyed is not destroyed again.
    if (window_ != nullptr) {
        ::DestroyWindow(window_);
    }
}

// Looks the saved handle up and compares addresses without reading through model_, so the test
// also works after the model has been destroyed.
bool FormWindow::ModelAlive() const {
    return ui::Window::FromHandle(modelHandle_) == &model_;
}

// The cheap flag comes first; the context can refuse input for the whole form, and a dead model
// takes none.
bool FormWindow::TakesInput() const {
    return !detached_ && context_.TakesInput() && ModelAlive();
}

// Ids run from 100 in the order of the model's controls, and views without a window use one up
// too. The listener holds a bare pointer to its view, which is why the destructor clears the
// listeners before the views.
void FormWindow::BuildControls() {
    int id = kFirstControlId;
    for (ui::Control* control : model_.Controls()) {
        std::unique_ptr<ControlView> view = MakeControlView(*control, *this, id++);
        ControlView* raw = view.get();
        control->SetChangeListener([raw] { raw->Sync(); });
        views_.push_back(std::move(view));
        raw->Sync();
    }
    // Labels lie beneath the other controls, in their order.
    for (const auto& view : views_) {
        // Each label goes to the very bottom in turn, so of labels A and B, B ends up beneath A.
        // Views without a window are skipped, as Paint draws them on the background.
        if (view->Graphical() && view->Handle() != nullptr) {
            ::SetWindowPos(view->Handle(), HWND_BOTTOM, 0, 0, 0, 0,
                           SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
    }
}

// The handle belongs to the context's font cache; a control without a font of its own takes the
// window's.
HFONT FormWindow::FontOf(const ui::Control& control) {
    return context_.Fonts().Get(control.OwnFont().value_or(model_.WindowFont()));
}

// A view without a window leaves its old picture on the form's background, so the place it had
// before must be repainted. The form is then measured again, as the control may no longer fit;
// during building this waits for the constructor's single SyncWindow.
void FormWindow::ControlMoved(ControlView& view, const RECT& before) {
    if (view.Handle() == nullptr) {
        ::InvalidateRect(window_, &before, TRUE);
    }
    if (!building_) {
        SyncPlace();
    }
}

void FormWindow::SyncWindow() {
    if (detached_) {
        return;
    }
    std::wstring caption = Widen(model_.Caption());
    if (caption != shownCaption_) {
        shownCaption_ = std::move(caption);
        ::SetWindowTextW(window_, shownCaption_.c_str());
    }
    SyncFrame();
    SyncIcon();
    SyncPointer();
    // A hidden window is left alone here, because ShowWindow would make it appear; Present picks
    // the state when it shows the form.
    if (::IsWindowVisible(window_)) {
        const bool iconic = ::IsIconic(window_) != FALSE;
        const bool zoomed = ::IsZoomed(window_) != FALSE;
        switch (model_.State()) {
            case ui::WindowState::Minimized:
                if (!iconic) {
                    ::ShowWindow(window_, SW_MINIMIZE);
                }
                break;
            case ui::WindowState::Maximized:
                if (!zoomed) {
                    ::ShowWindow(window_, SW_MAXIMIZE);
                }
                break;
            case ui::WindowState::Normal:
                if (iconic || zoomed) {
                    ::ShowWindow(window_, SW_RESTORE);
                }
                break;
        }
    }
    // Comes last: SyncPlace does nothing while the window is minimized or maximized, and it
    // measures with the styles SyncFrame has set.
    SyncPlace();
}

void FormWindow::SyncFrame() {
    if (shownFrame_ == model_.Frame()) {
        return;
    }
    shownFrame_ = model_.Frame();
    // Writing the style replaces all its bits, so the visible bit is carried over. The platform
    // takes up the new frame only with SWP_FRAMECHANGED.
    const auto visible = static_cast<DWORD>(::GetWindowLongPtrW(window_, GWL_STYLE)) & WS_VISIBLE;
    ::SetWindowLongPtrW(window_, GWL_STYLE, StyleFor(model_.Frame()) | visible);
    ::SetWindowLongPtrW(window_, GWL_EXSTYLE, ExStyleFor(model_.Frame()));
    ::SetWindowPos(window_, nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void FormWindow::SyncIcon() {
    // iconShown_ makes the first call send an icon even if the model's picture equals the starting
    // value of shownIcon_.
    if (iconShown_ && shownIcon_ == model_.Icon()) {
        return;
    }
    iconShown_ = true;
    shownIcon_ = model_.Icon();
    // A form without a picture of its own shows the program's icon.
    const ui::PictureHandle picture = shownIcon_ == ui::kNoPicture ? ui::kAppIcon : shownIcon_;
    ::SendMessageW(window_, WM_SETICON, ICON_BIG,
                   reinterpret_cast<LPARAM>(IconFor(picture, kLargeIcon)));
    ::SendMessageW(window_, WM_SETICON, ICON_SMALL,
                   reinterpret_cast<LPARAM>(IconFor(picture, kSmallIcon)));
}

// The platform asks for the shape when the pointer moves, so a resting pointer has to be changed
// here. The window under it may be a control, hence the climb through the parents to the form.
void FormWindow::SyncPointer() {
    if (shownPointer_ == model_.Pointer()) {
        return;
    }
    shownPointer_ = model_.Pointer();
    POINT at{};
    if (!::GetCursorPos(&at)) {
        return;
    }
    // The shape changes at once when the pointer is over the window.
    for (HWND under = ::WindowFromPoint(at); under != nullptr; under = ::GetParent(under)) {
        if (under == window_) {
            ::SetCursor(::LoadCursorW(
                nullptr, model_.Pointer() == ui::MousePointer::Hourglass ? IDC_WAIT : IDC_ARROW));
            return;
        }
    }
}

// The client area holds what the design gave it inside the designed frame,
// grown to hold every control; the platform's own frame and menu bar go
// around it. The window's left and top are those of its outer frame.
void FormWindow::SyncPlace() {
    // In these states the window's rectangle is not its normal place; SyncWindow calls again after
    // a restore.
    if (detached_ || ::IsIconic(window_) || ::IsZoomed(window_)) {
        return;
    }
    const TwipsPerPixel scale = Scale();
    const ui::Geometry& outer = model_.Place();
    ui::PixelSize client = ui::DesignedClientSize(outer, menuBar_ != nullptr, scale.x, scale.y);
    std::vector<ui::PixelRect> controls;
    for (const auto& view : views_) {
        if (ui::MustFit(view->Model(), outer)) {
            controls.push_back(view->PlaceInPixels());
        }
    }
    client = ui::GrownToFit(client, controls, ui::kFitMarginPixels);
    const auto style = static_cast<DWORD>(::GetWindowLongPtrW(window_, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(::GetWindowLongPtrW(window_, GWL_EXSTYLE));
    // The call widens the client rectangle outwards, so left and top turn negative: a client 300
    // wide with borders of 3 becomes -3 to 303, a width of 306.
    RECT frame{0, 0, client.width, client.height};
    ::AdjustWindowRectEx(&frame, style, menuBar_ != nullptr, exStyle);
    const int left = ui::TwipsToPixels(outer.left, scale.x);
    const int top = ui::TwipsToPixels(outer.top, scale.y);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    RECT shown{};
    ::GetWindowRect(window_, &shown);
    if (shown.left == left && shown.top == top && shown.right - shown.left == width &&
        shown.bottom - shown.top == height) {
        return;
    }
    // Moving the window sends WM_WINDOWPOSCHANGED, and UserMoved would take it for the user's move
    // and write the position, rounded to pixels, back into the model.
    placing_ = true;
    ::SetWindowPos(window_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    // A menu bar that wraps takes more room than the frame computed.
    RECT got{};
    ::GetClientRect(window_, &got);
    // If 200 pixels were wanted and the menu's second line leaves 181, the window grows by the
    // missing 19.
    const int missing = client.height - (got.bottom - got.top);
    if (missing > 0) {
        ::SetWindowPos(window_, nullptr, 0, 0, width, height + missing,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    placing_ = false;
}

// Places the form before it appears and sets the focus after, since ApplyModelFocus and
// FocusFirstControl both pass over what is not visible.
void FormWindow::Present() {
    SyncWindow();
    int show = SW_SHOW;
    if (model_.State() == ui::WindowState::Minimized) {
        show = SW_SHOWMINIMIZED;
    } else if (model_.State() == ui::WindowState::Maximized) {
        show = SW_SHOWMAXIMIZED;
    }
    ::ShowWindow(window_, show);
    ::SetForegroundWindow(window_);
    if (ViewOf(model_.Focused()) != nullptr) {
        ApplyModelFocus();
    } else {
        FocusFirstControl();
    }
}

void FormWindow::Hide() {
    ::ShowWindow(window_, SW_HIDE);
}

void FormWindow::Unloaded() {
    if (onUnloaded_) {
        onUnloaded_();
    }
}

// Takes the first control in the model's order that is a tab stop, visible and enabled; if there
// is none, the focus stays where it is.
void FormWindow::FocusFirstControl() {
    for (const auto& view : views_) {
        HWND child = view->Handle();
        if (child != nullptr && (::GetWindowLongPtrW(child, GWL_STYLE) & WS_TABSTOP) != 0 &&
            ::IsWindowVisible(child) && ::IsWindowEnabled(child)) {
            ::SetFocus(child);
            return;
        }
    }
}

void FormWindow::ApplyModelFocus() {
    if (detached_ || !::IsWindowVisible(window_)) {
        return;
    }
    ControlView* view = ViewOf(model_.Focused());
    // Without a focused control, or with one that has no window, the form itself takes the focus.
    HWND wanted = view != nullptr && view->Handle() != nullptr ? view->Handle() : window_;
    if (::GetFocus() != wanted) {
        ::SetFocus(wanted);
    }
}

// The platform's side of the focus. The comparisons here and in ApplyModelFocus stop the two from
// calling each other without end.
void FormWindow::ControlFocused(ControlView& view) {
    if (TakesInput() && model_.Focused() != &view.Model()) {
        model_.SetFocus(view.Model());
    }
}

HWND FormWindow::ControlHandle(const ui::Control& control) const {
    const ControlView* view = ViewOf(&control);
    return view != nullptr ? view->Handle() : nullptr;
}

// Matches by address and accepts null, so callers can pass the model's focused control or a button
// without testing it first.
ControlView* FormWindow::ViewOf(const ui::Control* control) const {
    if (control == nullptr) {
        return nullptr;
    }
    for (const auto& view : views_) {
        if (&view->Model() == control) {
            return view.get();
        }
    }
    return nullptr;
}

ControlView* FormWindow::ViewWithId(int id) const {
    for (const auto& view : views_) {
        // Views without a window have ids as well, but no command can come from them.
        if (view->Id() == id && view->Handle() != nullptr) {
            return view.get();
        }
    }
    return nullptr;
}

ControlView* FormWindow::ViewWithHandle(HWND handle) const {
    for (const auto& view : views_) {
        // Views without a window have a null handle, so a null argument would otherwise match the
        // first of them.
        if (view->Handle() == handle && handle != nullptr) {
            return view.get();
        }
    }
    return nullptr;
}

}  // namespace desktop::win32
