#pragma once

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <map>
#include <string>

#include "ui/global_shortcuts.h"

namespace desktop::qt {

// The desktop portal's global shortcuts (org.freedesktop.portal.GlobalShortcuts),
// where the desktop binds keys for programs that ask it: a session of the
// portal holds the program's shortcuts, bound once, so a change of the
// combinations closes the session and binds them all again in a new one.
// The portal may ask the user first, and may bind other keys: what it
// bound is listed, and only what is missing is bound.
class GlobalShortcutsPortal final : public QObject {
    Q_OBJECT

public:
    using Answered = std::function<void(ui::ShortcutAction, const ui::ShortcutOutcome&)>;
    // Whether the session bus has the portal, with global shortcuts.
    static bool Present();

    GlobalShortcutsPortal(std::function<void(ui::ShortcutAction)> pressed, Answered answered);
    ~GlobalShortcutsPortal() override;

    // The combinations are bound from the program's events, all at once.
    void Want(ui::ShortcutAction action, const ui::Shortcut& shortcut);
    void Drop(ui::ShortcutAction action);
    void OnAnswered(Answered answered) { answered_ = std::move(answered); }

private Q_SLOTS:
    void Responded(uint code, const QVariantMap& results);
    void Activated(const QDBusMessage& signal);

private:
    enum class Stage { Idle, CreatingSession, Binding, Listing };
    void BindLater();
    void Bind();
    void CloseSession();
    bool Ask(const QString& method, QVariantList arguments, Stage stage);
    void ForgetRequest();
    void SessionCreated(const QVariantMap& results);
    void Bound(const QVariantMap& results);
    bool AllBound(const QVariantMap& results) const;
    QVariant Wanted() const;
    void AnswerAll(ui::ShortcutGrab grab);

    std::function<void(ui::ShortcutAction)> pressed_;
    Answered answered_;
    std::map<ui::ShortcutAction, ui::Shortcut> wanted_;
    // A shortcut of the session: its combination, its name at the portal
    // and the keys asked for it there.
    struct Asked {
        std::string combination;
        QString id;
        QString trigger;
    };
    std::map<ui::ShortcutAction, Asked> asked_;
    QString session_;
    QString request_;
    Stage stage_ = Stage::Idle;
    bool bindQueued_ = false;
    unsigned tokens_ = 0;
};

}  // namespace desktop::qt
