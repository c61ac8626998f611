#include "desktop/qt/tray_icons.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPixmap>
#include <cstdio>

#include "desktop/qt/artwork.h"
#include "desktop/qt/pointer_catcher.h"
#include "desktop/qt/screen_units.h"
#include "ui/window.h"

namespace desktop::qt {

const char* const kNoNotificationAreaText =
    "No notification area was found. Clipmaven will show its icon as soon as one appears.";

namespace {

// A record's picture; an empty picture for a handle that names none, so that
// the icon still has its place and reacts.
QIcon TrayPicture(std::uint32_t handle) {
    QIcon icon = IconFor(handle);
    if (icon.isNull()) {
        QPixmap blank(16, 16);
        blank.fill(Qt::transparent);
        icon = QIcon(blank);
    }
    return icon;
}

QString TipOf(const ui::NotifyIconData& record) {
    const std::string_view tip = record.Tip();
    return QString::fromLocal8Bit(tip.data(), static_cast<qsizetype>(tip.size()));
}

// A notice that does not wait for the user: the program goes on meanwhile.
QMessageBox* TellNoNotificationArea() {
    if (QGuiApplication::primaryScreen() == nullptr) {
        std::fprintf(stderr, "%s\n", kNoNotificationAreaText);
        return nullptr;
    }
    auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("Clipmaven"),
                                QString::fromUtf8(kNoNotificationAreaText), QMessageBox::Ok);
    box->setObjectName(QStringLiteral("noNotificationArea"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
    return box;
}

}  // namespace

std::optional<int> MouseMessageFor(QSystemTrayIcon::ActivationReason reason) {
    switch (reason) {
        case QSystemTrayIcon::Trigger:
            return ui::kLeftButtonDown;
        case QSystemTrayIcon::Context:
            return ui::kRightButtonDown;
        case QSystemTrayIcon::DoubleClick:
            return ui::kLeftButtonDoubleClick;
        case QSystemTrayIcon::MiddleClick:
            return ui::kMiddleButtonDown;
        case QSystemTrayIcon::Unknown:
            break;
    }
    return std::nullopt;
}

std::optional<QSystemTrayIcon::ActivationReason> PressReasonFor(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton:
            return QSystemTrayIcon::Trigger;
        case Qt::RightButton:
            return QSystemTrayIcon::Context;
        case Qt::MiddleButton:
            return QSystemTrayIcon::MiddleClick;
        default:
            return std::nullopt;
    }
}

NotifyIcons::NotifyIcons(DesktopContext& context) : context_(context) {}

NotifyIcons::~NotifyIcons() {
    delete noAreaNotice_;
    for (auto& [key, icon] : icons_) {
        icon.tray->hide();
    }
}

bool NotifyIcons::Handle(std::uint32_t message, const ui::NotifyIconData& record) {
    switch (message) {
        case ui::kNimAdd:
            return Add(record);
        case ui::kNimModify:
            return Modify(record);
        case ui::kNimDelete:
            return Delete(record);
        default:
            return false;
    }
}

QSystemTrayIcon* NotifyIcons::Find(std::uint32_t window, std::uint32_t id) const {
    const auto found = icons_.find({window, id});
    return found == icons_.end() ? nullptr : found->second.tray.get();
}

bool NotifyIcons::Add(const ui::NotifyIconData& record) {
    const Key key{record.hWnd, record.uID};
    if (icons_.count(key) != 0) {
        return false;
    }
    Icon& icon = icons_[key];
    icon.record = record;
    // A child of the application, so that it can be found by its name.
    icon.tray = std::make_unique<QSystemTrayIcon>(QCoreApplication::instance());
    icon.tray->setObjectName(QStringLiteral("notifyIcon-%1-%2").arg(record.hWnd).arg(record.uID));
    QObject::connect(
        icon.tray.get(), &QSystemTrayIcon::activated, &lifetime_,
        [this, key](QSystemTrayIcon::ActivationReason reason) { Activated(key, reason); });
    Show(icon);
    if (!QSystemTrayIcon::isSystemTrayAvailable() && !toldNoArea_) {
        toldNoArea_ = true;
        noAreaNotice_ = TellNoNotificationArea();
    }
    return true;
}

bool NotifyIcons::Modify(const ui::NotifyIconData& record) {
    const auto found = icons_.find({record.hWnd, record.uID});
    if (found == icons_.end()) {
        return false;
    }
    ui::NotifyIconData& kept = found->second.record;
    if ((record.uFlags & ui::kNifMessage) != 0) {
        kept.uCallbackMessage = record.uCallbackMessage;
    }
    if ((record.uFlags & ui::kNifIcon) != 0) {
        kept.hIcon = record.hIcon;
    }
    if ((record.uFlags & ui::kNifTip) != 0) {
        kept.szTip = record.szTip;
    }
    kept.uFlags |= record.uFlags;
    Show(found->second);
    return true;
}

bool NotifyIcons::Delete(const ui::NotifyIconData& record) {
    const auto found = icons_.find({record.hWnd, record.uID});
    if (found == icons_.end()) {
        return false;
    }
    found->second.tray->hide();
    icons_.erase(found);
    return true;
}

void NotifyIcons::Show(Icon& icon) {
    const ui::NotifyIconData& record = icon.record;
    icon.tray->setIcon(TrayPicture((record.uFlags & ui::kNifIcon) != 0 ? record.hIcon : 0));
    icon.tray->setToolTip((record.uFlags & ui::kNifTip) != 0 ? TipOf(record) : QString());
    icon.tray->show();
}

void NotifyIcons::Activated(Key key, QSystemTrayIcon::ActivationReason reason) {
    const std::optional<int> message = MouseMessageFor(reason);
    if (!message || !context_.TakesInput()) {
        return;
    }
    if (reason != QSystemTrayIcon::DoubleClick) {
        lastPressed_ = key;
        popupsAtLastPress_ = context_.PopupsClosed();
    }
    // The owner's handler may open a modal popup: it runs after Qt is done
    // with the press.
    QMetaObject::invokeMethod(
        &lifetime_, [this, key, number = *message] { Deliver(key, number); }, Qt::QueuedConnection);
}

// Qt groups presses by time and place only; once a popup menu has closed in
// between, the user pressed anew. Presses while the program takes no input
// are left to the input gate, which drops them.
bool NotifyIcons::PressedAgain(Qt::MouseButton button) {
    const std::optional<QSystemTrayIcon::ActivationReason> reason = PressReasonFor(button);
    if (!reason || !lastPressed_ || context_.PopupsClosed() == popupsAtLastPress_ ||
        !context_.TakesInput()) {
        return false;
    }
    Activated(*lastPressed_, *reason);
    return true;
}

void NotifyIcons::Deliver(Key key, int mouseMessage) {
    const auto found = icons_.find(key);
    if (found == icons_.end() || !context_.TakesInput()) {
        return;
    }
    const ui::NotifyIconData& record = found->second.record;
    if ((record.uFlags & ui::kNifMessage) == 0 ||
        record.uCallbackMessage != static_cast<std::uint32_t>(ui::kMouseMove)) {
        return;
    }
    ui::Window* owner = ui::Window::FromHandle(record.hWnd);
    if (owner == nullptr || !owner->Loaded()) {
        return;
    }
    // A press may open a menu: under XWayland the window that learns where
    // the pointer is goes up at once, while the owner pauses before its menu.
    std::optional<PointerCatcher> catcher;
    if (PointerCatcher::Needed() &&
        (mouseMessage == ui::kLeftButtonDown || mouseMessage == ui::kRightButtonDown)) {
        catcher.emplace();
    }
    owner->MouseMove(0, 0, mouseMessage * PrimaryTwipsPerPixel().x, 0);
}

}  // namespace desktop::qt
