#pragma once

#include <QDBusServiceWatcher>
#include <QMessageBox>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSystemTrayIcon>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "desktop/qt/dbus_menu_layout.h"
#include "desktop/qt/desktop_context.h"
#include "desktop/qt/repeated_icon_press.h"
#include "desktop/qt/status_notifier_item.h"
#include "desktop/qt/x11_tray_manager_watch.h"
#include "ui/notify_icon_data.h"

namespace desktop::qt {

// The mouse message number that a press over the icon stands for
// (ui::kLeftButtonDown, ...); none for what Qt cannot tell.
std::optional<int> MouseMessageFor(QSystemTrayIcon::ActivationReason reason);

// The activation that a press of a button over the icon stands for; none for
// a button that Qt does not report.
std::optional<QSystemTrayIcon::ActivationReason> PressReasonFor(Qt::MouseButton button);

// The program's icons in the notification area, by owner window and id. A
// press over an icon reaches its owner window as a pointer move whose x
// position is the mouse message number in twips (number times the twips per
// pixel), when the icon's callback message is ui::kMouseMove. Presses while
// the program waits or after it ended are dropped. With no notification area
// the user is told once; Qt docks the icons as soon as one appears (and again
// when the notification area is restarted). A press that Qt takes for the
// second click of a double click is a press when a popup menu closed since
// the press before it.
//
// When a StatusNotifierWatcher runs on the session bus (XFCE, LXQt, KDE
// Plasma, waybar), each icon is a StatusNotifierItem of our own instead, and
// the XEmbed icons move there when a watcher appears later. Such a host
// draws the right button's menu itself: when it asks for the menu, the owner
// gets a right press whose popup is captured and exported; the item the user
// chooses there is chosen in the owner's menu as from our own popup. A left
// press arrives with the host's point, where the popup then opens. Since
// some hosts draw the menu they hold without fetching it at the press, the
// exported menu is checked after every command and whenever the settings
// change (RefreshHostMenus), and the hosts are told when it changed.
class NotifyIcons {
public:
    explicit NotifyIcons(DesktopContext& context);
    NotifyIcons(const NotifyIcons&) = delete;
    NotifyIcons& operator=(const NotifyIcons&) = delete;
    ~NotifyIcons();

    // Add, modify or delete; false for an id that is taken (add) or unknown.
    bool Handle(std::uint32_t message, const ui::NotifyIconData& record);

    // The Qt icon of an owner window and id, if there is one.
    QSystemTrayIcon* Find(std::uint32_t window, std::uint32_t id) const;
    // The windows that own icons.
    std::vector<std::uint32_t> Owners() const;

    // Tells the hosts that draw the icons' menus themselves what the menus
    // hold now; they draw what they were last told, whatever they ask at a
    // press.
    void RefreshHostMenus();

private:
    using Key = std::pair<std::uint32_t, std::uint32_t>;
    struct Icon {
        ui::NotifyIconData record;
        // One of the two: the XEmbed icon or the StatusNotifierItem.
        std::unique_ptr<QSystemTrayIcon> tray;
        std::unique_ptr<StatusNotifierItem> item;
        // The menu last exported to the host.
        ui::Menu* hostMenu = nullptr;
    };

    bool Add(const ui::NotifyIconData& record);
    bool Modify(const ui::NotifyIconData& record);
    bool Delete(const ui::NotifyIconData& record);
    void Show(Icon& icon);
    void MakeTrayIcon(Key key, Icon& icon);
    void MakeItem(Key key, Icon& icon);
    void WatcherAppeared();
    void CloseNoAreaNotice();
    void Activated(Key key, QSystemTrayIcon::ActivationReason reason);
    void HostPress(Key key, int mouseMessage, QPoint at);
    static std::size_t HostMenuRows();
    ExportedMenu HostMenu(Key key);
    void HostChose(Key key, int itemIndex);
    void Deliver(Key key, int mouseMessage, std::optional<QPoint> at = std::nullopt);
    bool PressedAgain(Qt::MouseButton button);

    DesktopContext& context_;
    std::map<Key, Icon> icons_;
    // Pending deliveries end with this object.
    QObject lifetime_;
    std::unique_ptr<QDBusServiceWatcher> watcher_;
    // The icon of the latest press, and the popups closed by then.
    std::optional<Key> lastPressed_;
    int popupsAtLastPress_ = 0;
    RepeatedIconPress repeatedPresses_{
        [this](Qt::MouseButton button) { return PressedAgain(button); }};
    bool toldNoArea_ = false;
    QPointer<QMessageBox> noAreaNotice_;
    // While the notice is open: an XEmbed notification area that starts
    // takes the icons, and the notice closes.
    std::unique_ptr<X11TrayManagerWatch> trayManagerWatch_;
};

// What the user is told when there is no notification area.
extern const char* const kNoNotificationAreaText;

}  // namespace desktop::qt
