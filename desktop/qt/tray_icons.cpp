#include "desktop/qt/tray_icons.h"

#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <algorithm>
#include <cstdio>
#include <limits>

#include "desktop/qt/artwork.h"
#include "desktop/qt/open_popup.h"
#include "desktop/qt/pointer_catcher.h"
#include "desktop/qt/screen_units.h"
#include "ui/notify_icon_change.h"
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

NotifyIcons::NotifyIcons(DesktopContext& context) : context_(context) {
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected()) {
        watcher_ = std::make_unique<QDBusServiceWatcher>(
            QString::fromLatin1(StatusNotifierItem::kWatcherService), bus,
            QDBusServiceWatcher::WatchForRegistration);
        QObject::connect(watcher_.get(), &QDBusServiceWatcher::serviceRegistered, &lifetime_,
                         [this] { WatcherAppeared(); });
    }
}

NotifyIcons::~NotifyIcons() {
    trayManagerWatch_.reset();
    delete noAreaNotice_;
    for (auto& [key, icon] : icons_) {
        if (icon.tray) {
            icon.tray->hide();
        }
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

std::vector<std::uint32_t> NotifyIcons::Owners() const {
    std::vector<std::uint32_t> owners;
    for (const auto& [key, icon] : icons_) {
        if (owners.empty() || owners.back() != key.first) {
            owners.push_back(key.first);
        }
    }
    return owners;
}

QSystemTrayIcon* NotifyIcons::Find(std::uint32_t window, std::uint32_t id) const {
    const auto found = icons_.find({window, id});
    return found == icons_.end() ? nullptr : found->second.tray.get();
}

void NotifyIcons::MakeTrayIcon(Key key, Icon& icon) {
    // A child of the application, so that it can be found by its name.
    icon.tray = std::make_unique<QSystemTrayIcon>(QCoreApplication::instance());
    icon.tray->setObjectName(QStringLiteral("notifyIcon-%1-%2").arg(key.first).arg(key.second));
    QObject::connect(
        icon.tray.get(), &QSystemTrayIcon::activated, &lifetime_,
        [this, key](QSystemTrayIcon::ActivationReason reason) { Activated(key, reason); });
}

void NotifyIcons::MakeItem(Key key, Icon& icon) {
    StatusNotifierItem::Handlers handlers{
        [this, key](int message, QPoint at) { HostPress(key, message, at); },
        [this, key] { return HostMenu(key); },
        [this, key](int itemIndex) { HostChose(key, itemIndex); }};
    icon.item = std::make_unique<StatusNotifierItem>(
        QStringLiteral("%1-%2").arg(key.first).arg(key.second), std::move(handlers));
    // The host's menu takes the place of ours, as a press outside ours does
    // where ours holds the pointer; on Wayland nothing else closes ours.
    icon.item->MenuExporter().OnOpening([] {
        if (QMenu* open = OpenPopup::Current()) {
            open->hide();
        }
    });
    icon.item->Register();
}

void NotifyIcons::RefreshHostMenus() {
    if (!context_.TakesInput()) {
        return;
    }
    for (auto& [key, icon] : icons_) {
        if (icon.item) {
            icon.item->MenuExporter().Refresh();
        }
    }
}

void NotifyIcons::WatcherAppeared() {
    for (auto& [key, icon] : icons_) {
        if (icon.item) {
            icon.item->Register();
            continue;
        }
        icon.tray->hide();
        icon.tray.reset();
        MakeItem(key, icon);
        Show(icon);
    }
    CloseNoAreaNotice();
}

void NotifyIcons::CloseNoAreaNotice() {
    trayManagerWatch_.reset();
    delete noAreaNotice_;
}

bool NotifyIcons::Add(const ui::NotifyIconData& record) {
    const Key key{record.hWnd, record.uID};
    if (icons_.count(key) != 0) {
        return false;
    }
    Icon& icon = icons_[key];
    icon.record = record;
    if (StatusNotifierItem::WatcherPresent()) {
        MakeItem(key, icon);
        Show(icon);
        return true;
    }
    MakeTrayIcon(key, icon);
    Show(icon);
    if (!QSystemTrayIcon::isSystemTrayAvailable() && !toldNoArea_) {
        toldNoArea_ = true;
        noAreaNotice_ = TellNoNotificationArea();
        if (noAreaNotice_ != nullptr) {
            // Closed once the event has passed: the watch is still in use.
            trayManagerWatch_ = X11TrayManagerWatch::Start([this] {
                QMetaObject::invokeMethod(
                    &lifetime_, [this] { CloseNoAreaNotice(); }, Qt::QueuedConnection);
            });
        }
    }
    return true;
}

bool NotifyIcons::Modify(const ui::NotifyIconData& record) {
    const auto found = icons_.find({record.hWnd, record.uID});
    if (found == icons_.end()) {
        return false;
    }
    ui::ApplyIconChange(found->second.record, record);
    Show(found->second);
    return true;
}

bool NotifyIcons::Delete(const ui::NotifyIconData& record) {
    const auto found = icons_.find({record.hWnd, record.uID});
    if (found == icons_.end()) {
        return false;
    }
    if (found->second.tray) {
        found->second.tray->hide();
    }
    icons_.erase(found);
    return true;
}

void NotifyIcons::Show(Icon& icon) {
    const ui::NotifyIconData& record = icon.record;
    const QIcon picture = TrayPicture((record.uFlags & ui::kNifIcon) != 0 ? record.hIcon : 0);
    const QString tip = (record.uFlags & ui::kNifTip) != 0 ? TipOf(record) : QString();
    if (icon.item) {
        icon.item->SetIcon(picture);
        icon.item->SetToolTip(tip);
        return;
    }
    icon.tray->setIcon(picture);
    icon.tray->setToolTip(tip);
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

void NotifyIcons::HostPress(Key key, int mouseMessage, QPoint at) {
    if (!context_.TakesInput()) {
        return;
    }
    // A press outside an open menu closes it and goes no further.
    if (QMenu* open = OpenPopup::Current()) {
        open->hide();
        return;
    }
    // A point on no screen (a host that gives it relative to the icon) says
    // nothing about where the press was.
    std::optional<QPoint> point;
    if (QGuiApplication::screenAt(at) != nullptr) {
        point = at;
    }
    QMetaObject::invokeMethod(
        &lifetime_,
        [this, key, mouseMessage, point] {
            Deliver(key, mouseMessage, point);
            RefreshHostMenus();
        },
        Qt::QueuedConnection);
}

// How many items a host's menu shows before the rest go behind "More
// entries…": as many as fit the primary screen's height at a row height
// that every host measured stays within.
std::size_t NotifyIcons::HostMenuRows() {
    constexpr int kHostRowPixels = 40;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return std::numeric_limits<std::size_t>::max();
    }
    return static_cast<std::size_t>(
        std::max(2, screen->availableGeometry().height() / kHostRowPixels));
}

ExportedMenu NotifyIcons::HostMenu(Key key) {
    const auto found = icons_.find(key);
    if (found == icons_.end() || !context_.TakesInput()) {
        return EmptyMenu();
    }
    const TrayPress::Capturing capture(context_.Press());
    Deliver(key, ui::kRightButtonDown);
    const auto again = icons_.find(key);
    if (again == icons_.end()) {
        return EmptyMenu();
    }
    again->second.hostMenu = capture.Taken() ? capture.Taken()->menu : nullptr;
    return capture.Taken() ? ExportMenu(*capture.Taken()->menu, HostMenuRows()) : EmptyMenu();
}

// Runs after the host's call has been answered: the item's Click may open
// message boxes or wait for another program.
void NotifyIcons::HostChose(Key key, int itemIndex) {
    QMetaObject::invokeMethod(
        &lifetime_,
        [this, key, itemIndex] {
            const auto found = icons_.find(key);
            if (found == icons_.end() || found->second.hostMenu == nullptr ||
                !context_.TakesInput()) {
                return;
            }
            const ui::Window* owner = ui::Window::FromHandle(found->second.record.hWnd);
            if (owner == nullptr || !owner->Loaded()) {
                return;
            }
            if (itemIndex == kMoreEntriesIndex) {
                // The same press once more, answered by the program's own
                // menu, which scrolls and holds every item.
                Deliver(key, ui::kRightButtonDown);
            } else {
                found->second.hostMenu->Choose(itemIndex);
            }
            if (!context_.Loops().Ended()) {
                RefreshHostMenus();
            }
        },
        Qt::QueuedConnection);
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

void NotifyIcons::Deliver(Key key, int mouseMessage, std::optional<QPoint> at) {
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
    // A host's menu request shows no popup of ours, so it needs none.
    std::optional<PointerCatcher> catcher;
    if (PointerCatcher::Needed() && !context_.Press().IsCapturing() &&
        (mouseMessage == ui::kLeftButtonDown || mouseMessage == ui::kRightButtonDown)) {
        catcher.emplace();
    }
    // In an X11 session the pointer is where the press was, whatever point
    // a host gives (mate-panel gives one for every icon). In a Wayland
    // session the catcher learns where the pointer is where the compositor
    // tells it, and weighs the host's point against it.
    if (at && catcher) {
        catcher->SetHostPoint(*at);
    }
    owner->MouseMove(0, 0, mouseMessage * PrimaryTwipsPerPixel().x, 0);
}

}  // namespace desktop::qt
