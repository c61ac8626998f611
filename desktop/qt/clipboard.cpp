#include "desktop/qt/clipboard.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace desktop::qt {

bool EmptyClipboard() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) {
        return false;
    }
    clipboard->clear(QClipboard::Clipboard);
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
    return clipboard->mimeData(QClipboard::Clipboard) == offered;
}

}  // namespace desktop::qt
