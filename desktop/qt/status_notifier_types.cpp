/*
 * Turns icons and tips into the structures that travel over D-Bus. PixmapsOf renders a QIcon into
 * byte arrays, the stream operators write and read the structures, and RegisterStatusNotifierTypes
 * makes them known to QtDBus, which must happen before one is sent or received.
 */
#include "desktop/qt/status_notifier_types.h"

#include <QDBusMetaType>
#include <QImage>
#include <QtEndian>
#include <array>

namespace desktop::qt {

// The field order is the wire format, (iiay); the reader below must keep to it.
QDBusArgument& operator<<(QDBusArgument& argument, const StatusNotifierPixmap& pixmap) {
    argument.beginStructure();
    argument << pixmap.width << pixmap.height << pixmap.pixels;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, StatusNotifierPixmap& pixmap) {
    argument.beginStructure();
    argument >> pixmap.width >> pixmap.height >> pixmap.pixels;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const StatusNotifierToolTip& tip) {
    argument.beginStructure();
    argument << tip.iconName << tip.pixmaps << tip.title << tip.description;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, StatusNotifierToolTip& tip) {
    argument.beginStructure();
    argument >> tip.iconName >> tip.pixmaps >> tip.title >> tip.description;
    argument.endStructure();
    return argument;
}

StatusNotifierPixmaps PixmapsOf(const QIcon& icon) {
    constexpr std::array kSizes{16, 22, 24, 32, 48};
    StatusNotifierPixmaps pixmaps;
    for (const int size : kSizes) {
        const QImage image =
            icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
        // A null QIcon gives only null images and so an empty list.
        if (image.isNull()) {
            continue;
        }
        StatusNotifierPixmap pixmap{image.width(), image.height(), {}};
        // Four bytes a pixel: 22 by 22 takes 1936. The cast keeps the product out of int.
        pixmap.pixels.resize(static_cast<qsizetype>(image.width()) * image.height() * 4);
        auto* out = reinterpret_cast<uchar*>(pixmap.pixels.data());
        for (int y = 0; y < image.height(); ++y) {
            const auto* row = reinterpret_cast<const quint32*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x, out += 4) {
                // Puts alpha first on any machine: 0xFF102030 becomes the bytes FF 10 20 30.
                qToBigEndian(row[x], out);
            }
        }
        pixmaps.append(pixmap);
    }
    return pixmaps;
}

void RegisterStatusNotifierTypes() {
    qDBusRegisterMetaType<StatusNotifierPixmap>();
    qDBusRegisterMetaType<StatusNotifierPixmaps>();
    qDBusRegisterMetaType<StatusNotifierToolTip>();
    // The alias as the adaptor's Q_PROPERTY lines spell it, so that a lookup by that name
    // succeeds.
    qRegisterMetaType<StatusNotifierPixmaps>("desktop::qt::StatusNotifierPixmaps");
}

}  // namespace desktop::qt
