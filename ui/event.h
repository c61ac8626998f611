#pragma once

#include <functional>
#include <utility>

namespace ui {

// One event of a control or window: a single handler that the form connects.
// Raising an event without a handler does nothing.
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    void Connect(Handler handler) { handler_ = std::move(handler); }
    bool Connected() const { return static_cast<bool>(handler_); }

    void operator()(Args... args) const {
        if (handler_) {
            handler_(std::forward<Args>(args)...);
        }
    }

private:
    Handler handler_;
};

// A listener that a desktop view sets on a model so that what the program
// changes in the model shows at once.
using ChangeListener = std::function<void()>;

}  // namespace ui
