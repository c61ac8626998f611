/*
 * Checks asking and answering over a local socket, mostly at a path inside a scratch folder. Where
 * an answer is wanted, a thread takes one caller from the listener while the test's own thread
 * asks. The listener exists before that thread starts, and the thread is joined before the
 * descriptor and the folder go out of scope. The remaining tests run no thread, since there the
 * question has to fail by itself.
 */
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "desktop/posix/local_socket.h"
#include "tests/support/scratch_folder.h"

namespace {

using namespace std::chrono_literals;
using posix::AcceptLocal;
using posix::AskLocal;
using posix::ListenLocal;
using posix::UniqueFd;
using testsupport::ScratchFolder;

// Answers one caller with `answer` once its whole request has come.
std::thread AnswerOnce(int listener, std::string request, std::string answer) {
    return std::thread([listener, request = std::move(request), answer = std::move(answer)] {
        pollfd waiting{listener, POLLIN, 0};
        // The ten-second limit lets the thread end when no caller comes, so that join() cannot
        // hang the test run.
        if (::poll(&waiting, 1, 10000) != 1) {
            return;
        }
        const UniqueFd caller = AcceptLocal(listener);
        std::string heard;
        // One recv may bring only part of the request, so bytes are gathered until as many have
        // come as the request holds.
        while (heard.size() < request.size()) {
            pollfd readable{caller.Get(), POLLIN, 0};
            char buffer[64];
            const ssize_t got = ::poll(&readable, 1, 10000) == 1
                                    ? ::recv(caller.Get(), buffer, sizeof buffer, 0)
                                    : -1;
            // 0 means the caller closed its end, -1 a failure or ten silent seconds; either way
            // nothing is answered.
            if (got <= 0) {
                return;
            }
            heard.append(buffer, static_cast<std::size_t>(got));
        }
        // MSG_NOSIGNAL turns a caller that has already gone into a failed send; without it SIGPIPE
        // could end the whole test program.
        if (heard == request) {
            ::send(caller.Get(), answer.data(), answer.size(), MSG_NOSIGNAL);
        }
    });
}

TEST(LocalSocket, TheListenerAnswersTheRequest) {
    const ScratchFolder folder;
    const std::string path = folder / "program.socket";
    const UniqueFd listener = ListenLocal(path);
    ASSERT_TRUE(listener.Valid());
    std::thread answering = AnswerOnce(listener.Get(), "forward\n", "ok\n");
    EXPECT_TRUE(AskLocal(path, "forward\n", "ok\n", 10s));
    answering.join();
}

TEST(LocalSocket, AnotherAnswerIsNoAnswer) {
    const ScratchFolder folder;
    const std::string path = folder / "program.socket";
    const UniqueFd listener = ListenLocal(path);
    ASSERT_TRUE(listener.Valid());
    std::thread answering = AnswerOnce(listener.Get(), "forward\n", "no\n");
    EXPECT_FALSE(AskLocal(path, "forward\n", "ok\n", 10s));
    answering.join();
}

TEST(LocalSocket, NobodyListeningIsNoAnswer) {
    const ScratchFolder folder;
    EXPECT_FALSE(AskLocal(folder / "absent.socket", "forward\n", "ok\n", 1s));
    // The inner scope drops the listener before the question is asked.
    const std::string stale = folder / "stale.socket";
    { const UniqueFd gone = ListenLocal(stale); }
    EXPECT_FALSE(AskLocal(stale, "forward\n", "ok\n", 1s));
}

TEST(LocalSocket, AListenerThatNeverAnswersIsGivenUpOn) {
    const ScratchFolder folder;
    const std::string path = folder / "program.socket";
    const UniqueFd listener = ListenLocal(path);
    ASSERT_TRUE(listener.Valid());
    // Nothing accepts here, yet the kernel can complete the connection from the listen queue, so
    // the 200 ms limit has to end the wait.
    EXPECT_FALSE(AskLocal(path, "forward\n", "ok\n", 200ms));
}

TEST(LocalSocket, ListeningReplacesAStaleSocketAndAdmitsTheUserAlone) {
    const ScratchFolder folder;
    const std::string path = folder / "program.socket";
    // A plain file is enough to stand in the way: bind fails on any path that exists.
    std::ofstream(path) << "left over";
    const UniqueFd listener = ListenLocal(path);
    ASSERT_TRUE(listener.Valid());
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_TRUE(S_ISSOCK(status.st_mode));
    // 077 selects the group and other bits: 0600 would give 0, 0755 would give 055.
    EXPECT_EQ(status.st_mode & 077, 0u);
}

TEST(LocalSocket, APathTooLongForASocketIsRefused) {
    // The path has 205 characters, while a Unix socket address holds about a hundred (108 bytes on
    // Linux).
    EXPECT_FALSE(ListenLocal("/tmp/" + std::string(200, 'x')).Valid());
    EXPECT_FALSE(AskLocal("/tmp/" + std::string(200, 'x'), "forward\n", "ok\n", 1s));
}

}  // namespace
