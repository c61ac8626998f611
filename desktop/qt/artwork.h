#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>

#include "ui/appearance.h"

namespace desktop::qt {

// The program's own pictures: the clipboard icon in 16, 32 and 48 pixels.
QIcon AppIcon();

// The icon for a picture handle; a null icon for a handle that names none.
QIcon IconFor(ui::PictureHandle picture);

// The picture drawn in a box of the given size: the largest rendering that
// fits, never smaller than 16 pixels.
QPixmap PictureFor(ui::PictureHandle picture, QSize box);

}  // namespace desktop::qt
