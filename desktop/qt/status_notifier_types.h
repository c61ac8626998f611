#pragma once

#include <QDBusArgument>
#include <QIcon>
#include <QList>
#include <QString>

namespace desktop::qt {

// The D-Bus structures of the org.kde.StatusNotifierItem interface.

// One rendering of a picture, (iiay): width, height and the pixels as
// ARGB32 in network byte order, row by row.
struct StatusNotifierPixmap {
    int width = 0;
    int height = 0;
    QByteArray pixels;
};
using StatusNotifierPixmaps = QList<StatusNotifierPixmap>;

// The tip, (sa(iiay)ss): icon name, icon pixmaps, title and description.
struct StatusNotifierToolTip {
    QString iconName;
    StatusNotifierPixmaps pixmaps;
    QString title;
    QString description;
};

QDBusArgument& operator<<(QDBusArgument& argument, const StatusNotifierPixmap& pixmap);
const QDBusArgument& operator>>(const QDBusArgument& argument, StatusNotifierPixmap& pixmap);
QDBusArgument& operator<<(QDBusArgument& argument, const StatusNotifierToolTip& tip);
const QDBusArgument& operator>>(const QDBusArgument& argument, StatusNotifierToolTip& tip);

// The renderings of an icon that hosts pick from, in the usual panel sizes.
StatusNotifierPixmaps PixmapsOf(const QIcon& icon);

void RegisterStatusNotifierTypes();

}  // namespace desktop::qt

Q_DECLARE_METATYPE(desktop::qt::StatusNotifierPixmap)
Q_DECLARE_METATYPE(desktop::qt::StatusNotifierToolTip)
