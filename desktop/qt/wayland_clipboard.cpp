#include "desktop/qt/wayland_clipboard.h"

#include <QCoreApplication>
#include <QPointer>
#include <utility>

#include "desktop/qt/wayland_data_control.h"

namespace desktop::qt {

// The connection goes with the application object, while the event loop's
// machinery is still there.
WaylandDataControl* SessionWaylandDataControl() {
    static bool tried = false;
    static QPointer<WaylandDataControl> connection;
    if (!tried && QCoreApplication::instance() != nullptr) {
        tried = true;
        if (auto made = WaylandDataControl::Connect()) {
            made->setParent(QCoreApplication::instance());
            connection = made.release();
        }
    }
    return connection.data();
}

bool ShareWithWaylandClipboard(ui::SharedText text) {
    WaylandDataControl* control = SessionWaylandDataControl();
    return control != nullptr && control->Own(std::move(text));
}

}  // namespace desktop::qt
