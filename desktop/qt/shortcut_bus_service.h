#pragma once

#include <QDBusContext>
#include <QObject>
#include <functional>

#include "ui/global_shortcuts.h"

namespace desktop::qt {

// The tray program's actions on the session bus, for desktops on which only
// the desktop's own keyboard settings bind keys: the user binds a key there
// to the command of ui::DesktopBindingCommand. Only this user's programs
// reach the session bus; a call from another user's is refused all the same.
class ShortcutBusService final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.clipmaven.Tray")

public:
    explicit ShortcutBusService(std::function<void(ui::ShortcutAction)> pressed);
    ~ShortcutBusService() override;
    // Whether the name and the object are on the bus.
    bool Registered() const { return registered_; }

public Q_SLOTS:
    Q_SCRIPTABLE void OpenEntryMenu();
    Q_SCRIPTABLE void CopyHighlighted();

private:
    void Run(ui::ShortcutAction action);

    std::function<void(ui::ShortcutAction)> pressed_;
    bool registered_ = false;
};

}  // namespace desktop::qt
