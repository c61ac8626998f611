#pragma once

#include <QPalette>
#include <QRect>
#include <QWidget>
#include <memory>

#include "desktop/qt/screen_units.h"
#include "ui/appearance.h"
#include "ui/control.h"

namespace desktop::qt {

// What a control's view asks of the window view that holds it.
class ControlHost {
public:
    virtual ~ControlHost() = default;
    // Whether the user's input may reach the models now.
    virtual bool TakesInput() const = 0;
    // Brings the window's pending model changes into view at once.
    virtual void SyncNow() = 0;
    virtual TwipsPerPixel Scale() const = 0;
    virtual const ui::Font& WindowFont() const = 0;
};

// The widget of one control. The model tells the window view when it changes
// (the window view then calls Sync, once per event-loop turn); the view
// reports the user's actions to the model. Sync never calls the model back.
class ControlView {
public:
    // The palette roles of the fore and back colours, and whether a back
    // colour fills the widget's background.
    struct ColorRoles {
        QPalette::ColorRole fore = QPalette::WindowText;
        QPalette::ColorRole back = QPalette::Window;
        bool fillsBackground = false;
    };

    ControlView(const ControlView&) = delete;
    ControlView& operator=(const ControlView&) = delete;
    // Takes the widget with it.
    virtual ~ControlView();

    ui::Control& Model() const { return model_; }
    QWidget& Widget() const { return *widget_; }
    // Shows the model's current state.
    void Sync();
    // Where the control stands in the client area, in pixels.
    virtual QRect PlaceInPixels() const;
    // Labels, shapes and pictures are drawn beneath the other controls.
    virtual bool Graphical() const { return false; }

protected:
    ControlView(ui::Control& model, QWidget* widget, ControlHost& host);
    virtual void SyncContent() = 0;
    virtual ColorRoles Roles() const { return {}; }
    ControlHost& Host() const { return host_; }
    bool TakesInput() const { return host_.TakesInput(); }

private:
    void SyncFont();
    void SyncColors();
    void SyncPlace();

    ui::Control& model_;
    QWidget* widget_;
    ControlHost& host_;
};

std::unique_ptr<ControlView> MakeControlView(ui::Control& control, QWidget& parent,
                                             ControlHost& host);

QColor QtColor(const ui::Color& color);

}  // namespace desktop::qt
