#pragma once

#include <memory>
#include <string>

#include <QLocalServer>
#include <QObject>

namespace desktop::qt {

// The running instance of a program listens on a local socket beside its
// instance lock; a second start connects and asks it to bring its windows to
// the front. Only the holder of the instance lock listens, so the socket of
// an instance that died can be taken over safely.
class ForwardRequests final : public QObject {
public:
    explicit ForwardRequests(const std::string& socketPath);

private:
    void Answer();

    QLocalServer server_;
};

// Asks the instance listening at `socketPath` to come forward; false when
// none answers.
bool AskToComeForward(const std::string& socketPath);

// Raises the program's visible windows, the active modal one last.
void BringWindowsForward();

}  // namespace desktop::qt
