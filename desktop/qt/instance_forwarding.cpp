/*
 * Lets a second start reach the running instance through a local socket. The asking side blocks
 * while it connects, sends one line and waits for a reply that begins with "ok"; the listening
 * side works from signals and needs a running event loop.
 */
#include "desktop/qt/instance_forwarding.h"

#include <QApplication>
#include <QLocalSocket>
#include <QWidget>

namespace desktop::qt {

namespace {

constexpr int kAnswerMilliseconds = 3000;
constexpr char kRequest[] = "forward\n";

}  // namespace

ForwardRequests::ForwardRequests(const std::string& socketPath) {
    const QString name = QString::fromStdString(socketPath);
    // On Unix a socket file left by a crashed process makes listen fail, so it is removed first.
    QLocalServer::removeServer(name);
    // Limits connections to the same user; it takes effect only when set before listen.
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &ForwardRequests::Answer);
    server_.listen(name);
}

void ForwardRequests::Answer() {
    // One signal can stand for several waiting connections, so the queue is emptied.
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, socket, [socket] {
            // The line end alone triggers the answer, so a request that arrives in two pieces is
            // answered at its last piece.
            if (socket->readAll().contains('\n')) {
                BringWindowsForward();
                socket->write("ok\n");
                socket->flush();
            }
        });
    }
}

bool AskToComeForward(const std::string& socketPath) {
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(socketPath));
    if (!socket.waitForConnected(kAnswerMilliseconds)) {
        return false;
    }
    socket.write(kRequest);
    if (!socket.waitForBytesWritten(kAnswerMilliseconds)) {
        return false;
    }
    // Each of the three waits has its own limit of 3000 ms, so a slow peer can hold the caller for
    // about 9 seconds in all.
    return socket.waitForReadyRead(kAnswerMilliseconds) && socket.readAll().startsWith("ok");
}

void BringWindowsForward() {
    QWidget* modal = QApplication::activeModalWidget();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window != modal && window->windowType() != Qt::Popup) {
            window->raise();
            window->activateWindow();
        }
    }
    // Raised after the others, or they would cover the window that blocks them.
    if (modal != nullptr) {
        modal->raise();
        modal->activateWindow();
    }
}

}  // namespace desktop::qt
