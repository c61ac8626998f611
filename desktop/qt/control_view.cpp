/*
 * Copies a control model's state onto its Qt widget and picks the view class for each kind of
 * control. The data goes one way here, from model to widget: Sync reads the model, turns twips and
 * colours into Qt's units and leaves the content to the derived view through SyncContent. Font,
 * palette and geometry are compared with the widget's first, so an unchanged model sets none of
 * them again. The window's scale and default font come from the ControlHost.
 */
#include "desktop/qt/control_view.h"

#include "desktop/qt/fonts.h"
#include "desktop/qt/list_views.h"
#include "desktop/qt/shortcut_box_view.h"
#include "desktop/qt/simple_control_views.h"
#include "desktop/qt/text_box_view.h"
#include "ui/file_lists.h"
#include "ui/list_box.h"
#include "ui/simple_controls.h"
#include "ui/units.h"

namespace desktop::qt {

// The result is fully opaque, because QColor takes an alpha of 255 when given three components.
QColor QtColor(const ui::Color& color) {
    return QColor(color.red, color.green, color.blue);
}

ControlView::ControlView(ui::Control& model, QWidget* widget, ControlHost& host)
    : model_(model), widget_(widget), host_(host) {
    widget_->setObjectName(QString::fromStdString(model.Name()));
}

// The view owns the widget. If the widget has a Qt parent, the view must go before that parent,
// which would otherwise delete the widget first; deleting it here takes it off the parent's list
// of children.
ControlView::~ControlView() {
    delete widget_;
}

// Visibility comes last, so that a widget appears with its font, colours, content and place
// already set.
void ControlView::Sync() {
    SyncFont();
    SyncColors();
    SyncContent();
    SyncPlace();
    widget_->setEnabled(model_.Enabled());
    widget_->setVisible(model_.Visible());
}

// Horizontal values use scale.x and vertical ones scale.y, as the two may differ. The right and
// bottom edges follow from the converted width and height and are not converted themselves.
QRect ControlView::PlaceInPixels() const {
    const ui::Geometry& place = model_.Place();
    const TwipsPerPixel scale = host_.Scale();
    return {ui::TwipsToPixels(place.left, scale.x), ui::TwipsToPixels(place.top, scale.y),
            ui::TwipsToPixels(place.width, scale.x), ui::TwipsToPixels(place.height, scale.y)};
}

// A control without a font of its own takes the window's, so a change of the window's font reaches
// it at its next Sync.
void ControlView::SyncFont() {
    const QFont font = QtFont(model_.OwnFont().value_or(host_.WindowFont()));
    if (widget_->font() != font) {
        widget_->setFont(font);
    }
}

// Starts from the widget's present palette, so roles that are not set here, and a colour the model
// does not give, stay as they are.
void ControlView::SyncColors() {
    const ColorRoles roles = Roles();
    QPalette palette = widget_->palette();
    if (model_.ForeColor()) {
        palette.setColor(roles.fore, QtColor(*model_.ForeColor()));
    }
    if (model_.BackColor()) {
        palette.setColor(roles.back, QtColor(*model_.BackColor()));
    }
    if (palette != widget_->palette()) {
        widget_->setPalette(palette);
    }
    widget_->setAutoFillBackground(roles.fillsBackground && model_.BackColor().has_value());
}

// PlaceInPixels is virtual, so a derived view can move or resize its widget here by overriding it.
void ControlView::SyncPlace() {
    const QRect place = PlaceInPixels();
    if (widget_->geometry() != place) {
        widget_->setGeometry(place);
    }
}

// The casts are unchecked: each kind must belong to a model of exactly the class named in its
// case, or the view works on the wrong type.
std::unique_ptr<ControlView> MakeControlView(ui::Control& control, QWidget& parent,
                                             ControlHost& host) {
    switch (control.Kind()) {
        case ui::ControlKind::Label:
            return std::make_unique<LabelView>(static_cast<ui::Label&>(control), parent, host);
        case ui::ControlKind::Button:
            return std::make_unique<ButtonView>(static_cast<ui::Button&>(control), parent, host);
        case ui::ControlKind::CheckBox:
            return std::make_unique<CheckBoxView>(static_cast<ui::CheckBox&>(control), parent,
                                                  host);
        case ui::ControlKind::TextBox:
            return std::make_unique<TextBoxView>(static_cast<ui::TextBox&>(control), parent, host);
        case ui::ControlKind::Shape:
            return std::make_unique<ShapeView>(static_cast<ui::Shape&>(control), parent, host);
        case ui::ControlKind::Picture:
            return std::make_unique<PictureView>(static_cast<ui::Picture&>(control), parent, host);
        case ui::ControlKind::ListBox:
            return std::make_unique<ListBoxView>(static_cast<ui::ListBox&>(control), parent, host);
        case ui::ControlKind::DriveList:
            return std::make_unique<DriveListView>(static_cast<ui::DriveList&>(control), parent,
                                                   host);
        case ui::ControlKind::FolderList:
            return std::make_unique<FolderListView>(static_cast<ui::FolderList&>(control), parent,
                                                    host);
        case ui::ControlKind::FileList:
            return std::make_unique<FileListView>(static_cast<ui::FileList&>(control), parent,
                                                  host);
        case ui::ControlKind::ShortcutBox:
            return std::make_unique<ShortcutBoxView>(static_cast<ui::ShortcutBox&>(control), parent,
                                                     host);
    }
    // Reached for a kind without a case, so the result can be null. The switch has no default,
    // which lets compilers warn when a new kind is left out.
    return nullptr;
}

}  // namespace desktop::qt
