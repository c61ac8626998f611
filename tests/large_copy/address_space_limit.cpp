/*
 * Shows how code behaves when memory runs short without limiting the test process itself: the body
 * runs in a forked child under RLIMIT_AS and its answer comes back through a pipe. The parent
 * reads the pipe to its end and then collects the child; the answer counts if the child exited
 * with status 0.
 */
#include "tests/large_copy/address_space_limit.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>

namespace large_copy {

namespace {

// The process's mapped address space, from /proc/self/status.
std::size_t MappedBytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmSize:", 0) == 0) {
            std::istringstream fields(line.substr(7));
            std::size_t kib = 0;
            // The figure is in units of 1024 bytes: "VmSize: 10240 kB" gives 10485760.
            fields >> kib;
            return kib * 1024;
        }
    }
    return 0;
}

void WriteAll(int fd, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t got = ::write(fd, text.data() + written, text.size() - written);
        if (got <= 0 && errno != EINTR) {
            return;
        }
        written += got > 0 ? static_cast<std::size_t>(got) : 0;
    }
}

std::string ReadAll(int fd) {
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0 || (got < 0 && errno != EINTR)) {
            return text;
        }
        if (got > 0) {
            text.append(buffer, static_cast<std::size_t>(got));
        }
    }
}

}  // namespace

std::optional<std::string> RunWithHeadroom(std::size_t headroom,
                                           const std::function<std::string()>& body,
                                           unsigned seconds) {
    int pipe[2];
    if (::pipe(pipe) != 0) {
        return std::nullopt;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        ::alarm(seconds);
        // RLIMIT_AS covers the whole address space, including what the fork brought along, so the
        // headroom is added to what is mapped now.
        const rlim_t limit = MappedBytes() + headroom;
        const rlimit bounds{limit, limit};
        if (::setrlimit(RLIMIT_AS, &bounds) != 0) {
            ::_exit(2);
        }
        WriteAll(pipe[1], body());
        ::_exit(0);
    }
    ::close(pipe[1]);
    if (child < 0) {
        ::close(pipe[0]);
        return std::nullopt;
    }
    // Read before waiting: a child with more text than the pipe holds blocks until it is read, and
    // waiting first would hang both.
    std::string told = ReadAll(pipe[0]);
    ::close(pipe[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A child ended by a signal, such as SIGALRM when the time is up, has not exited normally.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    return told;
}

}  // namespace large_copy
