/*
 * Carries a short request and its answer between processes over a Unix domain stream socket named
 * by a path. The answering side gets its listener from ListenLocal and hands it to AcceptLocal for
 * each connection; the asking side does the whole exchange in AskLocal, where one deadline is
 * shared by the waits for sending and receiving. Failure comes back as an invalid descriptor or
 * false.
 */
#include "desktop/posix/local_socket.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

namespace posix {

namespace {

// The path must leave room for a closing zero byte, which the zeroed struct supplies: where
// sun_path has 108 bytes, as on Linux, 107 characters fit and 108 are refused.
std::optional<sockaddr_un> AddressOf(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof address.sun_path) {
        return std::nullopt;
    }
    std::memcpy(address.sun_path, path.data(), path.size());
    return address;
}

const sockaddr* Generic(const sockaddr_un& address) {
    return reinterpret_cast<const sockaddr*>(&address);
}

// Waits for the events on the socket until the deadline; false at the
// deadline or on an error.
bool WaitFor(int fd, short events, std::chrono::steady_clock::time_point deadline) {
    // The time left is worked out anew each round, so a poll cut short by a signal does not extend
    // the deadline. Less than a whole millisecond counts as expired.
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return false;
        }
        pollfd wanted{fd, events, 0};
        const int ready = ::poll(&wanted, 1, static_cast<int>(left.count()));
        if (ready > 0) {
            return (wanted.revents & events) != 0;
        }
        if (ready < 0 && errno != EINTR) {
            return false;
        }
    }
}

}  // namespace

UniqueFd ListenLocal(const std::string& path) {
    const std::optional<sockaddr_un> address = AddressOf(path);
    if (!address) {
        return {};
    }
    UniqueFd socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!socket.Valid()) {
        return {};
    }
    ::unlink(path.c_str());
    // Created for the user alone: no moment in which others may connect.
    const mode_t kept = ::umask(077);
    // The umask belongs to the whole process, so it is put back right after bind, whether or not
    // that worked.
    const bool bound = ::bind(socket.Get(), Generic(*address), sizeof *address) == 0;
    ::umask(kept);
    if (!bound || ::listen(socket.Get(), 4) != 0) {
        return {};
    }
    return socket;
}

// On Linux an accepted socket does not inherit the listener's flags, so both are asked for again.
UniqueFd AcceptLocal(int listener) {
    return UniqueFd(::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
}

bool AskLocal(const std::string& path, std::string_view request, std::string_view expected,
              std::chrono::milliseconds limit) {
    const std::optional<sockaddr_un> address = AddressOf(path);
    if (!address) {
        return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + limit;
    UniqueFd socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!socket.Valid() || ::connect(socket.Get(), Generic(*address), sizeof *address) != 0) {
        return false;
    }
    for (std::size_t sent = 0; sent < request.size();) {
        if (!WaitFor(socket.Get(), POLLOUT, deadline)) {
            return false;
        }
        // A stream may take only part of the request; `sent` marks where the next round goes on.
        // MSG_NOSIGNAL makes a closed peer an error here instead of a SIGPIPE.
        const ssize_t step =
            ::send(socket.Get(), request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (step < 0 && errno == EINTR) {
            continue;
        }
        if (step <= 0) {
            return false;
        }
        sent += static_cast<std::size_t>(step);
    }
    std::string answer;
    // The answer may arrive in pieces, so they are gathered until there are enough bytes to
    // compare. A peer that closes early leaves a shorter answer, which fails the comparison.
    while (answer.size() < expected.size()) {
        if (!WaitFor(socket.Get(), POLLIN, deadline)) {
            return false;
        }
        char buffer[64];
        const ssize_t got = ::recv(socket.Get(), buffer, sizeof buffer, 0);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        answer.append(buffer, static_cast<std::size_t>(got));
    }
    return answer.starts_with(expected);
}

}  // namespace posix
