#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <map>
#include <memory>
#include <string>

#include "desktop/posix/unique_fd.h"

namespace desktop::qt {

// The running instance of a program listens on a local socket beside its
// instance lock; a second start connects and asks it to bring its windows to
// the front. Only the holder of the instance lock listens, so the socket of
// an instance that died can be taken over safely.
class ForwardRequests final : public QObject {
public:
    explicit ForwardRequests(const std::string& socketPath);
    ~ForwardRequests() override;

private:
    struct Caller {
        posix::UniqueFd socket;
        std::unique_ptr<QSocketNotifier> notifier;
    };

    void Accept();
    void Read(int socket);

    std::string path_;
    posix::UniqueFd listener_;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::map<int, Caller> callers_;
};

// Asks the instance listening at `socketPath` to come forward; false when
// none answers.
bool AskToComeForward(const std::string& socketPath);

// Raises the program's visible windows, the active modal one last.
void BringWindowsForward();

}  // namespace desktop::qt
