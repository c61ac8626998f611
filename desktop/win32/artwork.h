#pragma once

#include "desktop/win32/win32_api.h"
#include "ui/appearance.h"

namespace desktop::win32 {

// The icon of a picture handle in a size in pixels, from the program's
// resources; none for a handle that names no picture (or a program built
// without the icon). The icon is shared: never destroy it.
HICON IconFor(ui::PictureHandle picture, int size);

// The same icon drawn for any size, such as a picture box's at the screen's
// resolution: the resources' nearest image scaled to it. Owned by the caller.
class OwnedIcon {
public:
    OwnedIcon(ui::PictureHandle picture, int size);
    OwnedIcon(const OwnedIcon&) = delete;
    OwnedIcon& operator=(const OwnedIcon&) = delete;
    ~OwnedIcon();

    HICON Get() const { return icon_; }

private:
    HICON icon_ = nullptr;
};

}  // namespace desktop::win32
