#include "desktop/qt/clipboard.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "desktop/qt/wayland_clipboard.h"

namespace desktop::qt {

bool EmptyClipboard() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) {
        return false;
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
    const QMimeData* offered = data.get();
    clipboard->setMimeData(data.release(), QClipboard::Clipboard);
    const bool stayed = clipboard->mimeData(QClipboard::Clipboard) == offered;
    // After Qt's own: where the compositor bridges X and Wayland, the text
    // from the tool is then the one both sides read.
    const bool shared = ShareWithWaylandClipboard(text);
    return stayed || shared;
}

}  // namespace desktop::qt
