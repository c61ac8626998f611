/*
 * Loads the program's icon from its own module's resources in two ways: IconFor returns a handle
 * that the system shares, OwnedIcon holds a separate one that its destructor destroys.
 */
#include "desktop/win32/artwork.h"

#include "desktop/win32/resources/resource_ids.h"

namespace desktop::win32 {

HICON IconFor(ui::PictureHandle picture, int size) {
    if (picture != ui::kAppIcon) {
        return nullptr;
    }
    return static_cast<HICON>(::LoadImageW(::GetModuleHandleW(nullptr),
                                           MAKEINTRESOURCEW(IDI_CLIPMAVEN), IMAGE_ICON, size, size,
                                           LR_SHARED));
}

OwnedIcon::OwnedIcon(ui::PictureHandle picture, int size) {
    // LoadImageW would take a size of 0 to mean the resource's own size.
    if (picture == ui::kAppIcon && size > 0) {
        icon_ = static_cast<HICON>(::LoadImageW(::GetModuleHandleW(nullptr),
                                                MAKEINTRESOURCEW(IDI_CLIPMAVEN), IMAGE_ICON, size,
                                                size, LR_DEFAULTCOLOR));
    }
}

OwnedIcon::~OwnedIcon() {
    if (icon_ != nullptr) {
        ::DestroyIcon(icon_);
    }
}

}  // namespace desktop::win32
