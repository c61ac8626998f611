/*
 * Looks up and removes windows in the list of shown views, whose last entry is the topmost. The
 * list borrows its pointers, so a view has to leave it through Gone before it is destroyed;
 * removing one that is not listed changes nothing.
 */
#include "desktop/qt/desktop_context.h"

#include <algorithm>

#include "desktop/qt/window_view.h"

namespace desktop::qt {

void DesktopContext::Gone(WindowView& view) {
    shown_.erase(std::remove(shown_.begin(), shown_.end(), &view), shown_.end());
}

WindowView* DesktopContext::ViewOf(const ui::Window& window) const {
    const auto found = std::find_if(shown_.begin(), shown_.end(), [&](const WindowView* view) {
        return &view->Model() == &window;
    });
    return found == shown_.end() ? nullptr : *found;
}

QWidget* DesktopContext::Topmost() const {
    return shown_.empty() ? nullptr : shown_.back();
}

QWidget* DesktopContext::ParentFor(const ui::Window& owner) const {
    if (WindowView* view = ViewOf(owner)) {
        return view;
    }
    return Topmost();
}

}  // namespace desktop::qt
