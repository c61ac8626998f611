#include "desktop/qt/clipboard.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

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

bool EmptyClipboard() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) {
        return false;
    }
    if (RunsOnXWayland()) {
        RefreshX11Time(kFreshTimeLimit);
    }
    clipboard->clear(QClipboard::Clipboard);
    ShareWithWaylandClipboard(std::nullopt);
    return true;
}

// The text is kept as the UTF-8 bytes it already is: Qt serves a "text/plain"
// byte array as it stands to programs that ask for UTF-8, so a large entry is
// neither converted when it is set nor again at every paste.
bool SetClipboardText(std::string_view text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) {
        return false;
    }
    auto data = std::make_unique<QMimeData>();
    data->setData(QStringLiteral("text/plain"),
                  QByteArray(text.data(), static_cast<qsizetype>(text.size())));
    // The Wayland clipboard first. Under XWayland the compositor then takes
    // the X clipboard to pass the tool's text on to X programs; once it has,
    // this program takes the X clipboard back with a fresh time, so that X
    // programs get the text from it as before, while Wayland programs keep
    // the tool's.
    const bool onXWayland = RunsOnXWayland();
    bool shared = false;
    if (SharesWithWaylandClipboard()) {
        std::optional<X11SelectionWatch> watch;
        if (onXWayland) {
            watch.emplace("CLIPBOARD");
        }
        shared = ShareWithWaylandClipboard(text);
        if (shared && watch) {
            watch->WaitForNewOwner(kCompositorTakeOverLimit);
        }
    }
    if (onXWayland) {
        RefreshX11Time(kFreshTimeLimit);
    }
    const QMimeData* offered = data.get();
    clipboard->setMimeData(data.release(), QClipboard::Clipboard);
    const bool stayed = clipboard->mimeData(QClipboard::Clipboard) == offered;
    return stayed || shared;
}

}  // namespace desktop::qt
