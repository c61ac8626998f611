#pragma once

#include <QDialog>
#include <QMenuBar>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "desktop/qt/control_view.h"
#include "desktop/qt/desktop_context.h"
#include "desktop/qt/menu_bar_view.h"
#include "ui/window.h"

namespace desktop::qt {

// A form kit window as a top-level dialog: its menu bar above a client area
// that holds the controls at their twips places. Model changes are gathered
// and shown once per event-loop turn (or at once by SyncNow); the user's
// actions go to the models. The view sets the models' listeners and clears
// them when it goes.
class WindowView final : public QDialog, private ControlHost {
public:
    WindowView(ui::Window& model, DesktopContext& context, QWidget* parent);
    ~WindowView() override;

    ui::Window& Model() const { return model_; }
    QWidget& ClientArea() const { return *client_; }

    // Shows the window, modal over the others, with its state in view and a
    // control focused: the model's, else the first that takes the focus.
    void Present();
    // Runs when the model has been unloaded, after the view has hidden itself.
    void OnUnloaded(std::function<void()> unloaded) { onUnloaded_ = std::move(unloaded); }
    void SyncNow() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    bool TakesInput() const override { return context_.TakesInput(); }
    TwipsPerPixel Scale() const override;
    const ui::Font& WindowFont() const override { return model_.WindowFont(); }

    void BuildControls();
    void ScheduleSync();
    void ControlChanged(ControlView& view);
    void SyncWindow();
    void SyncFrame();
    void SyncPlace();
    QPoint ModelPlace() const;
    void PlaceFrameBeforeShowing();
    void SyncClientSize();
    void ApplyModelFocus();
    void FocusFirstControl();
    void FocusMoved(QWidget* now);
    void PressIfShown(ui::Button* button);
    ControlView* ViewHolding(QWidget* widget) const;
    ControlView* ViewOf(const ui::Control* control) const;

    ui::Window& model_;
    DesktopContext& context_;
    QWidget* client_;
    QMenuBar* menuBar_ = nullptr;
    std::unique_ptr<MenuBarView> menus_;
    std::vector<std::unique_ptr<ControlView>> views_;
    std::unordered_map<const QWidget*, ControlView*> viewsByWidget_;
    std::unordered_set<ControlView*> dirtyControls_;
    bool windowDirty_ = true;
    bool menusDirty_ = true;
    bool syncQueued_ = false;
    bool syncing_ = false;
    // The view moves itself: the move is not the user's.
    bool placing_ = false;
    // The outer frame's place, in pixels, that the window was last given or
    // last reported; the window moves only when the model's place differs.
    std::optional<QPoint> placed_;
    std::optional<ui::FrameStyle> shownFrame_;
    QMetaObject::Connection focusWatch_;
    std::function<void()> onUnloaded_;
};

// The window flags of a frame style: a fixed dialog without minimise and
// maximise boxes, with or without its close box, or a normal window.
Qt::WindowFlags FlagsFor(ui::FrameStyle frame);

}  // namespace desktop::qt
