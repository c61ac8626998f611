#pragma once

#include "desktop/win32/win32_api.h"
#include "ui/appearance.h"

namespace desktop::win32 {

// The icon of a picture handle in a size in pixels, from the program's
// resources; none for a handle that names no picture (or a program built
// without the icon). The icon is shared: never destroy it.
HICON IconFor(ui::PictureHandle picture, int size);

}  // namespace desktop::win32
