// The hand-over of the clipboard text to a clipboard manager as the
// program ends.
#include <poll.h>

#include <QElapsedTimer>
#include <algorithm>

#include "desktop/qt/x11_text_selection.h"
#include "desktop/qt/x11_wire.h"

namespace desktop::qt {

namespace {

// How long a clipboard manager may take to save the text.
constexpr int kHandOverMilliseconds = 10000;

}  // namespace

// A clipboard manager asked to save the selection fetches it like any
// requestor and then answers the request, so the text outlives the program.
void X11TextSelection::HandOverToManager() {
    if (!text_ || handedOver_) {
        return;
    }
    handedOver_ = true;
    const Reply<xcb_get_selection_owner_reply_t> manager(
        xcb_get_selection_owner_reply(
            connection_, xcb_get_selection_owner(connection_, atoms_.manager), nullptr),
        &std::free);
    if (!manager || manager->owner == XCB_WINDOW_NONE) {
        return;
    }
    xcb_convert_selection(connection_, window_, atoms_.manager, atoms_.saveTargets, atoms_.transfer,
                          ServerTime());
    xcb_flush(connection_);
    QElapsedTimer waited;
    waited.start();
    pollfd socket{xcb_get_file_descriptor(connection_), POLLIN, 0};
    while (waited.elapsed() < kHandOverMilliseconds) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            const Reply<xcb_generic_event_t> owned(event, &std::free);
            if ((event->response_type & 0x7F) == XCB_SELECTION_NOTIFY &&
                reinterpret_cast<const xcb_selection_notify_event_t*>(event)->requestor ==
                    window_) {
                return;
            }
            Handle(*event);
        }
        xcb_flush(connection_);
        if (xcb_connection_has_error(connection_)) {
            return;
        }
        const auto left = std::max<qint64>(0, kHandOverMilliseconds - waited.elapsed());
        ::poll(&socket, 1, static_cast<int>(left));
    }
}

}  // namespace desktop::qt
