/*
 * Keeps track of which form has which window: shown_ points to forms on the screen without owning
 * them, while hidden_ owns the windows made here for forms not shown. HandleFor looks in both
 * before it creates a hidden window. When such a form unloads, its handle is posted through app_,
 * and RemoveHiddenWindow later destroys the window from the message loop.
 */
#include "desktop/win32/desktop_context.h"

#include <algorithm>

#include "desktop/win32/form_window.h"

namespace desktop::win32 {

DesktopContext::DesktopContext() : scale_(ScreenTwipsPerPixel()) {
    // A hidden window goes once its form is unloaded, from the message loop:
    // the unloading may run inside that window's own handler.
    app_.OnPosted([this](WPARAM handle) { RemoveHiddenWindow(handle); });
}

// Destroys the hidden windows while the other members still exist, since each was created with
// this context.
DesktopContext::~DesktopContext() {
    hidden_.clear();
}

int DesktopContext::WaitWithoutInput(const std::function<int()>& wait) {
    dropping_ = true;
    const int result = wait();
    DropQueuedInput();
    // Reset only after the drop, so that callbacks delivered while the queue is looked at are
    // still refused.
    dropping_ = false;
    return result;
}

std::vector<ui::WindowHandle> DesktopContext::LoadedForms() const {
    std::vector<ui::WindowHandle> forms;
    // The topmost form is last in shown_, hence the backward walk: A shown before B gives B, A.
    for (auto shown = shown_.rbegin(); shown != shown_.rend(); ++shown) {
        if ((*shown)->Model().Loaded()) {
            forms.push_back((*shown)->Model().Handle());
        }
    }
    for (const auto& [handle, form] : hidden_) {
        // An unloaded form stays in the map until its posted removal runs, so it has to be left
        // out here.
        if (form->Model().Loaded()) {
            forms.push_back(handle);
        }
    }
    return forms;
}

void DesktopContext::Gone(FormWindow& form) {
    shown_.erase(std::remove(shown_.begin(), shown_.end(), &form), shown_.end());
}

HWND DesktopContext::Topmost() const {
    return shown_.empty() ? nullptr : shown_.back()->Handle();
}

FormWindow* DesktopContext::ShownView(const ui::Window& window) const {
    const auto found = std::find_if(shown_.begin(), shown_.end(), [&](const FormWindow* form) {
        return &form->Model() == &window;
    });
    return found == shown_.end() ? nullptr : *found;
}

HWND DesktopContext::HandleFor(ui::Window& window) {
    if (FormWindow* shown = ShownView(window)) {
        return shown->Handle();
    }
    if (const auto found = hidden_.find(window.Handle()); found != hidden_.end()) {
        return found->second->Handle();
    }
    if (!window.Loaded()) {
        return nullptr;
    }
    auto form = std::make_unique<FormWindow>(window, *this, nullptr);
    const ui::WindowHandle handle = window.Handle();
    form->OnUnloaded([this, handle] { app_.Post(handle); });
    // Read before the move below empties `form`.
    HWND created = form->Handle();
    hidden_.emplace(handle, std::move(form));
    return created;
}

HWND DesktopContext::HandleFor(ui::WindowHandle handle) {
    ui::Window* window = ui::Window::FromHandle(handle);
    return window != nullptr ? HandleFor(*window) : nullptr;
}

void DesktopContext::DropHiddenWindow(const ui::Window& window) {
    hidden_.erase(window.Handle());
}

// Erasing an absent handle does nothing, as when DropHiddenWindow has already removed the window.
void DesktopContext::RemoveHiddenWindow(WPARAM handle) {
    hidden_.erase(static_cast<ui::WindowHandle>(handle));
}

}  // namespace desktop::win32
