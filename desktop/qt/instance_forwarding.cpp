/*
 * Turns a connection on a local socket into a raise of the program's windows. The event loop
 * drives the listening side: the listener's notifier leads to Accept, which gives each caller a
 * notifier of its own that leads to Read. AskToComeForward is the calling side and waits a limited
 * time for the answer Read sends.
 */
#include "desktop/qt/instance_forwarding.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include <QApplication>
#include <QMetaObject>
#include <QWidget>
#include <chrono>
#include <string_view>

#include "desktop/posix/local_socket.h"

namespace desktop::qt {

namespace {

constexpr std::chrono::milliseconds kAnswerLimit{3000};
constexpr std::string_view kRequest = "forward\n";
constexpr std::string_view kAnswer = "ok\n";

}  // namespace

ForwardRequests::ForwardRequests(const std::string& socketPath)
    : path_(socketPath), listener_(posix::ListenLocal(socketPath)) {
    if (!listener_.Valid()) {
        return;
    }
    notifier_ = std::make_unique<QSocketNotifier>(listener_.Get(), QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &ForwardRequests::Accept);
}

ForwardRequests::~ForwardRequests() {
    // Without a valid listener the path may be another's socket, so it is left alone.
    if (listener_.Valid()) {
        ::unlink(path_.c_str());
    }
}

void ForwardRequests::Accept() {
    // One activation can stand for several waiting callers.
    for (;;) {
        posix::UniqueFd socket = posix::AcceptLocal(listener_.Get());
        if (!socket.Valid()) {
            return;
        }
        const int fd = socket.Get();
        auto notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        connect(notifier.get(), &QSocketNotifier::activated, this, [this, fd] { Read(fd); });
        callers_[fd] = Caller{std::move(socket), std::move(notifier)};
    }
}

// The request is one short line; the caller is answered and let go.
void ForwardRequests::Read(int socket) {
    char buffer[64];
    const ssize_t got = ::recv(socket, buffer, sizeof buffer, 0);
    if (got < 0 && (errno == EAGAIN || errno == EINTR)) {
        return;
    }
    // Any newline counts as the request: "forw" keeps the caller waiting, and a later "ard\n" is
    // answered. End of stream or another error lets the caller go unanswered.
    const bool asked =
        got > 0 && std::string_view(buffer, got).find('\n') != std::string_view::npos;
    if (got > 0 && !asked) {
        return;
    }
    if (asked) {
        BringWindowsForward();
        ::send(socket, kAnswer.data(), kAnswer.size(), MSG_NOSIGNAL);
    }
    // Erasing the caller destroys the notifier whose signal is running, so that waits for the
    // event loop. Disabling it first prevents a second Read meanwhile.
    callers_.at(socket).notifier->setEnabled(false);
    QMetaObject::invokeMethod(
        this, [this, socket] { callers_.erase(socket); }, Qt::QueuedConnection);
}

bool AskToComeForward(const std::string& socketPath) {
    return posix::AskLocal(socketPath, kRequest, kAnswer, kAnswerLimit);
}

void BringWindowsForward() {
    QWidget* modal = QApplication::activeModalWidget();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window != modal && window->windowType() != Qt::Popup) {
            window->raise();
            window->activateWindow();
        }
    }
    if (modal != nullptr) {
        modal->raise();
        modal->activateWindow();
    }
}

}  // namespace desktop::qt
