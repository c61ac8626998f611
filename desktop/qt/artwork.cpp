/*
 * Builds the program's icon from embedded PNG resources and picks a rendering of it for a given
 * box.
 */
#include "desktop/qt/artwork.h"

#include <algorithm>

// Resources of a static library need registering by name, outside any namespace.
static void RegisterArtworkResources() {
    Q_INIT_RESOURCE(clipmaven);
}

namespace desktop::qt {

namespace {

// In ascending order, which PictureFor relies on: the last size that fits is the largest.
constexpr int kRenderedSizes[] = {16, 32, 48};

}  // namespace

QIcon AppIcon() {
    // Built on the first call and shared afterwards; the resources must be registered before
    // addFile looks for them.
    static const QIcon icon = [] {
        RegisterArtworkResources();
        QIcon artwork;
        for (const int size : kRenderedSizes) {
            artwork.addFile(QStringLiteral(":/clipmaven/clipmaven-%1.png").arg(size),
                            QSize(size, size));
        }
        return artwork;
    }();
    return icon;
}

QIcon IconFor(ui::PictureHandle picture) {
    return picture == ui::kAppIcon ? AppIcon() : QIcon();
}

QPixmap PictureFor(ui::PictureHandle picture, QSize box) {
    const QIcon icon = IconFor(picture);
    if (icon.isNull()) {
        return {};
    }
    // The shorter side limits the square picture: a box of 40 by 100 gets 32 pixels, one of 10 by
    // 10 still gets 16.
    const int room = std::min(box.width(), box.height());
    int chosen = kRenderedSizes[0];
    for (const int size : kRenderedSizes) {
        if (size <= room) {
            chosen = size;
        }
    }
    return icon.pixmap(chosen, chosen);
}

}  // namespace desktop::qt
