#include "desktop/qt/clipboard.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <new>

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
ui::ClipboardStatus SetClipboardText(std::string_view text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) {
        return ui::ClipboardStatus::Refused;
    }
    auto data = std::make_unique<QMimeData>();
    try {
        data->setData(QStringLiteral("text/plain"),
                      QByteArray(text.data(), static_cast<qsizetype>(text.size())));
    } catch (const std::bad_alloc&) {
        return ui::ClipboardStatus::TooLarge;
    }
    const QMimeData* offered = data.get();
    clipboard->setMimeData(data.release(), QClipboard::Clipboard);
    return clipboard->mimeData(QClipboard::Clipboard) == offered ? ui::ClipboardStatus::Set
                                                                 : ui::ClipboardStatus::Refused;
}

}  // namespace desktop::qt
