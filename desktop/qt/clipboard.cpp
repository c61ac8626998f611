#include "desktop/qt/clipboard.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <new>

#include <chrono>
#include <optional>

#include "desktop/qt/session_platform.h"
#include "desktop/qt/wayland_clipboard.h"
#include "desktop/qt/x11_selection_watch.h"
#include "desktop/qt/x11_time.h"

namespace desktop::qt {

namespace {

// How long the compositor may take to claim the X clipboard after the
// Wayland one was set (some milliseconds on sway), and Qt to see a fresh X
// time (one round trip to the X server).
constexpr std::chrono::milliseconds kCompositorTakeOverLimit{250};
constexpr std::chrono::milliseconds kFreshTimeLimit{250};

}  // namespace

// The Wayland clipboard first. Under XWayland the compositor then takes the X
// clipboard to pass the text on to X programs; once it has, this
// program takes the X clipboard back with a fresh time, so that X programs
// get the text from it as before, while Wayland programs keep getting it
// through data-control.
bool ShareWithWaylandClipboardFirst(const ui::SharedText& text) {
    if (SessionWaylandDataControl() == nullptr) {
        return false;
    }
    std::optional<X11SelectionWatch> watch;
    if (RunsOnXWayland()) {
        watch.emplace("CLIPBOARD");
    }
    const bool shared = ShareWithWaylandClipboard(text);
    if (shared && watch) {
        watch->WaitForNewOwner(kCompositorTakeOverLimit);
    }
    return shared;
}

// The text is kept as the UTF-8 bytes it already is: Qt serves a "text/plain"
// byte array as it stands to programs that ask for UTF-8, so a large entry is
// neither converted when it is set nor again at every paste.
ui::ClipboardStatus SetClipboardText(const ui::SharedText& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) {
        return ui::ClipboardStatus::Refused;
    }
    auto data = std::make_unique<QMimeData>();
    try {
        data->setData(QStringLiteral("text/plain"),
                      QByteArray(text->data(), static_cast<qsizetype>(text->size())));
    } catch (const std::bad_alloc&) {
        return ui::ClipboardStatus::TooLarge;
    }
    const bool shared = ShareWithWaylandClipboardFirst(text);
    if (RunsOnXWayland()) {
        RefreshX11Time(kFreshTimeLimit);
    }
    const QMimeData* offered = data.get();
    clipboard->setMimeData(data.release(), QClipboard::Clipboard);
    const bool stayed = clipboard->mimeData(QClipboard::Clipboard) == offered;
    return stayed || shared ? ui::ClipboardStatus::Set : ui::ClipboardStatus::Refused;
}

}  // namespace desktop::qt
