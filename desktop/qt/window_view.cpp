/*
 * Mirrors a window model in a QDialog, in both directions. The model's listeners mark what changed
 * and queue one SyncNow, which updates controls, menus, window attributes, size and place in that
 * order; Present runs it directly before showing the window. Keys, close requests, focus changes
 * and moves travel the other way, to the model. While the view moves itself, placing_ keeps that
 * move from being reported as the user's, and syncing_ keeps a sync from starting inside another.
 */
#include "desktop/qt/window_view.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <QWindow>

#include "desktop/qt/artwork.h"
#include "desktop/qt/x11_taskbar.h"
#include "ui/client_area.h"
#include "ui/units.h"

namespace desktop::qt {

Qt::WindowFlags FlagsFor(ui::FrameStyle frame) {
    switch (frame) {
        case ui::FrameStyle::FixedDialog:
            // CustomizeWindowHint turns off Qt's default decorations, so just the parts listed
            // here remain.
            return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        case ui::FrameStyle::FixedDialogNoControlBox:
            return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        case ui::FrameStyle::Sizable:
            break;
    }
    return Qt::Window;
}

WindowView::WindowView(ui::Window& model, DesktopContext& context, QWidget* parent)
    : QDialog(parent), model_(model), context_(context), client_(new QWidget(this)) {
    setObjectName(QString::fromStdString(model.Name()));
    setSizeGripEnabled(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (!model.Menus().empty()) {
        menuBar_ = new QMenuBar(this);
        // The bar stays inside the window even on desktops with a global menu, because the client
        // size is worked out with the bar's presence in mind.
        menuBar_->setNativeMenuBar(false);
        layout->setMenuBar(menuBar_);
        menus_ = std::make_unique<MenuBarView>(
            *menuBar_, model.Menus(),
            [this] {
                menusDirty_ = true;
                ScheduleSync();
            },
            [this] { return TakesInput(); });
    }
    layout->addWidget(client_);
    BuildControls();
    model_.SetListener({
        .changed =
            [this] {
                windowDirty_ = true;
                ScheduleSync();
            },
        .focusChanged = [this] { ApplyModelFocus(); },
        .unloaded =
            [this] {
                hide();
                if (onUnloaded_) {
                    onUnloaded_();
                }
            },
    });
    // The signal covers the whole application, so FocusMoved has to sort out the widgets of other
    // windows.
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this,
                          [this](QWidget*, QWidget* now) { FocusMoved(now); });
}

// The focus watch goes first, since taking widgets down can move the focus and would call
// FocusMoved on a half-dismantled view. The control listeners are cleared while views_ still leads
// to their models, and the map of raw pointers is emptied before the views it points to.
WindowView::~WindowView() {
    disconnect(focusWatch_);
    model_.SetListener({});
    for (const auto& view : views_) {
        view->Model().SetChangeListener({});
    }
    viewsByWidget_.clear();
    views_.clear();
    menus_.reset();
}

void WindowView::BuildControls() {
    for (ui::Control* control : model_.Controls()) {
        std::unique_ptr<ControlView> view = MakeControlView(*control, *client_, *this);
        ControlView* raw = view.get();
        control->SetChangeListener([this, raw] { ControlChanged(*raw); });
        viewsByWidget_.emplace(&raw->Widget(), raw);
        // Each control starts out dirty, so the first sync brings it up to date.
        dirtyControls_.insert(raw);
        views_.push_back(std::move(view));
    }
    // Labels, shapes and pictures lie beneath the other controls, in their order.
    for (auto view = views_.rbegin(); view != views_.rend(); ++view) {
        // lower() puts a widget at the very bottom, hence the backward walk: for labels A and B, B
        // is lowered first and A then goes beneath it, which leaves A, B and the other controls
        // from bottom to top.
        if ((*view)->Graphical()) {
            (*view)->Widget().lower();
        }
    }
}

TwipsPerPixel WindowView::Scale() const {
    return PrimaryTwipsPerPixel();
}

void WindowView::ControlChanged(ControlView& view) {
    dirtyControls_.insert(&view);
    ScheduleSync();
}

void WindowView::ScheduleSync() {
    if (syncQueued_) {
        return;
    }
    syncQueued_ = true;
    // Queued with this view as its context, the call is dropped by Qt if the view is destroyed
    // first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the sync, so that a change made during it can queue another turn.
            syncQueued_ = false;
            SyncNow();
        },
        Qt::QueuedConnection);
}

void WindowView::SyncNow() {
    // A queued turn may find its work already done by a direct call, and then ends here.
    if (syncing_ || (dirtyControls_.empty() && !windowDirty_ && !menusDirty_)) {
        return;
    }
    syncing_ = true;
    // A window change may bring a new font, which controls get through WindowFont(), so all of
    // them are synced then.
    const bool fontsToo = windowDirty_;
    // Controls first: the client area grows to hold them.
    for (const auto& view : views_) {
        if (fontsToo || dirtyControls_.count(view.get()) != 0) {
            view->Sync();
        }
    }
    dirtyControls_.clear();
    if (menusDirty_ && menus_) {
        menus_->Sync();
    }
    // Reset even without a menu bar; otherwise the initial true would keep such a window from ever
    // counting as up to date.
    menusDirty_ = false;
    if (windowDirty_) {
        SyncWindow();
    }
    windowDirty_ = false;
    SyncClientSize();
    SyncPlace();
    syncing_ = false;
}

void WindowView::SyncWindow() {
    setWindowTitle(QString::fromStdString(model_.Caption()));
    const QIcon icon = IconFor(model_.Icon());
    setWindowIcon(icon.isNull() ? AppIcon() : icon);
    if (model_.Pointer() == ui::MousePointer::Hourglass) {
        setCursor(Qt::WaitCursor);
    } else {
        unsetCursor();
    }
    SyncFrame();
    // Other state bits, such as full screen, are kept; only minimised and maximised follow the
    // model.
    Qt::WindowStates states = windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (model_.State() == ui::WindowState::Minimized) {
        states |= Qt::WindowMinimized;
    } else if (model_.State() == ui::WindowState::Maximized) {
        states |= Qt::WindowMaximized;
    }
    if (states != windowState()) {
        setWindowState(states);
    }
}

void WindowView::SyncFrame() {
    if (shownFrame_ == model_.Frame()) {
        return;
    }
    const bool wasVisible = isVisible();
    shownFrame_ = model_.Frame();
    // Changing the flags hides a visible window, which is why an unchanged frame returns early and
    // a window that was visible is shown again below.
    setWindowFlags(FlagsFor(model_.Frame()));
    // SetFixedSize ties the dialog to its layout's size hint, so it follows the client area; a
    // sizable window can be resized by the user.
    layout()->setSizeConstraint(model_.Frame() == ui::FrameStyle::Sizable
                                    ? QLayout::SetDefaultConstraint
                                    : QLayout::SetFixedSize);
    if (wasVisible) {
        if (!model_.ShowInTaskbar()) {
            KeepOutOfTaskbar(*this);
        }
        show();
    }
}

QPoint WindowView::ModelPlace() const {
    const TwipsPerPixel scale = Scale();
    // At 15 twips per pixel, a Left of 1500 gives x = 100.
    return {ui::TwipsToPixels(model_.Left(), scale.x), ui::TwipsToPixels(model_.Top(), scale.y)};
}

// Only a change of the model's place moves the window. Comparing with pos()
// instead would move a window that the window manager is still framing: its
// frame is not known yet, so pos() is off by the frame for a moment.
void WindowView::SyncPlace() {
    const QPoint wanted = ModelPlace();
    if (placed_ == wanted) {
        return;
    }
    placed_ = wanted;
    if (!isVisible()) {
        return;  // Present places the frame as the window appears
    }
    // move() can deliver the move event before it returns, and moveEvent would then write the
    // place back to the model.
    placing_ = true;
    move(wanted);
    placing_ = false;
}

// A window's left and top are those of its outer frame. Before the window is
// mapped its frame is unknown, so the place goes to the window manager as the
// frame's (north-west gravity), and the window manager puts the client area
// inside it; without a window manager there is no frame and the client area
// is at that place.
void WindowView::PlaceFrameBeforeShowing() {
    layout()->activate();
    const QPoint wanted = ModelPlace();
    placed_ = wanted;
    placing_ = true;
    move(wanted);
    // Creates the native window; until then windowHandle() may be null.
    winId();
    windowHandle()->setFramePosition(wanted);
    placing_ = false;
}

void WindowView::SyncClientSize() {
    const TwipsPerPixel scale = Scale();
    const ui::Geometry& outer = model_.Place();
    ui::PixelSize size = ui::DesignedClientSize(outer, menuBar_ != nullptr, scale.x, scale.y);
    std::vector<ui::PixelRect> controls;
    for (const auto& view : views_) {
        // Only controls that must fit can enlarge the client area beyond its designed size.
        if (ui::MustFit(view->Model(), outer)) {
            const QRect place = view->PlaceInPixels();
            controls.push_back({place.left(), place.top(), place.width(), place.height()});
        }
    }
    size = ui::GrownToFit(size, controls, ui::kFitMarginPixels);
    const QSize wanted(size.width, size.height);
    if (model_.Frame() == ui::FrameStyle::Sizable) {
        // For a sizable window the wanted size is just a lower bound, so the user's larger size
        // survives a sync.
        client_->setMinimumSize(wanted);
    } else if (client_->size() != wanted || client_->minimumSize() != wanted) {
        client_->setFixedSize(wanted);
    }
}

// The sync comes first because it sets the frame flags and the client size that the placing relies
// on. Modality has to be set before show(), as Qt does not apply it to a window already visible.
void WindowView::Present() {
    SyncNow();
    PlaceFrameBeforeShowing();
    if (!model_.ShowInTaskbar()) {
        KeepOutOfTaskbar(*this);
    }
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
    if (model_.Focused() != nullptr) {
        ApplyModelFocus();
    } else {
        FocusFirstControl();
    }
}

void WindowView::FocusFirstControl() {
    for (const auto& view : views_) {
        QWidget& widget = view->Widget();
        if ((widget.focusPolicy() & Qt::TabFocus) && widget.isVisibleTo(this) &&
            widget.isEnabled()) {
            widget.setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

// Syncs first, because a control that the model has just shown or enabled cannot take the focus
// until its widget is so too. With no focused control ViewOf gives null and the client area takes
// the focus.
void WindowView::ApplyModelFocus() {
    SyncNow();
    if (ControlView* view = ViewOf(model_.Focused())) {
        if (!view->Widget().hasFocus()) {
            view->Widget().setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    client_->setFocus(Qt::OtherFocusReason);
}

void WindowView::FocusMoved(QWidget* now) {
    // A null widget means that the application lost the focus; the model then keeps its focused
    // control.
    if (now == nullptr || now->window() != this || !TakesInput()) {
        return;
    }
    ControlView* view = ViewHolding(now);
    // Focus set by ApplyModelFocus comes back here with the model already in agreement, and this
    // comparison ends the round trip.
    if (view != nullptr && model_.Focused() != &view->Model()) {
        model_.SetFocus(view->Model());
    }
}

// The focus may lie in an inner widget of a control, so the search climbs through the parents to
// the first registered one. The client area is not registered and yields null.
ControlView* WindowView::ViewHolding(QWidget* widget) const {
    for (; widget != nullptr && widget != this; widget = widget->parentWidget()) {
        const auto found = viewsByWidget_.find(widget);
        if (found != viewsByWidget_.end()) {
            return found->second;
        }
    }
    return nullptr;
}

ControlView* WindowView::ViewOf(const ui::Control* control) const {
    for (const auto& view : views_) {
        if (&view->Model() == control) {
            return view.get();
        }
    }
    return nullptr;
}

// A null button finds no view, so a window without a default or cancel button ignores the key.
void WindowView::PressIfShown(ui::Button* button) {
    ControlView* view = ViewOf(button);
    if (view != nullptr && TakesInput() && view->Widget().isVisible() &&
        view->Widget().isEnabled()) {
        button->Press();
    }
}

void WindowView::keyPressEvent(QKeyEvent* event) {
    // Enter on the number pad carries KeypadModifier and still counts as plain; Shift+Return does
    // not.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        event->accept();
        PressIfShown(model_.DefaultButton());
        return;
    }
    if (plain && event->key() == Qt::Key_Escape) {
        event->accept();
        PressIfShown(model_.CancelButton());
        return;
    }
    // Not QDialog's: Esc must not close the window behind the model's back.
    QWidget::keyPressEvent(event);
}

void WindowView::closeEvent(QCloseEvent* event) {
    // The window closes when the model unloads it.
    event->ignore();
    if (TakesInput()) {
        model_.UserCloses();
    }
}

void WindowView::moveEvent(QMoveEvent* event) {
    QDialog::moveEvent(event);
    if (placing_ || !isVisible() || context_.Loops().Ended()) {
        return;
    }
    // The window manager or the user moved the frame: the model follows, so
    // that what is placed from this window starts from where it really is.
    const QPoint now = pos();
    if (now != ModelPlace()) {
        const TwipsPerPixel scale = Scale();
        // Recorded before the model moves, so that the sync which follows finds nothing to do: a
        // window dragged to x = 120 at 15 twips per pixel gives a Left of 1800, which converts
        // back to 120 and equals placed_.
        placed_ = now;
        model_.Move(ui::PixelsToTwips(now.x(), scale.x), ui::PixelsToTwips(now.y(), scale.y));
    }
}

}  // namespace desktop::qt
