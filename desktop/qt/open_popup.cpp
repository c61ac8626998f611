/*
 * Links the open popup menus into a chain from the innermost outwards; the objects must be
 * destroyed in reverse order of creation.
 */
#include "desktop/qt/open_popup.h"

namespace desktop::qt {

namespace {

OpenPopup* innermost = nullptr;

}  // namespace

OpenPopup::OpenPopup(QMenu& menu) : menu_(menu), outer_(innermost) {
    innermost = this;
}

OpenPopup::~OpenPopup() {
    innermost = outer_;
}

QMenu* OpenPopup::Current() {
    return innermost != nullptr ? &innermost->menu_ : nullptr;
}

}  // namespace desktop::qt
