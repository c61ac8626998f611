#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <memory>
#include <string>

#include "desktop/posix/unique_fd.h"
#include "desktop/qt/text_pipe_send.h"

namespace {

using desktop::qt::TextPipeSend;
using posix::UniqueFd;

struct Pipe {
    UniqueFd read, write;
};

Pipe MakePipe() {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        return {};
    }
    ::fcntl(ends[0], F_SETFL, O_NONBLOCK);
    return {UniqueFd(ends[0]), UniqueFd(ends[1])};
}

// What a pasting program reads: everything until the writer closes the pipe,
// or "(open)" when the pipe is still open after the limit (a failure, not a
// measure).
std::string ReadToEnd(int fd) {
    std::string read;
    char buffer[1 << 16];
    QElapsedTimer limit;
    limit.start();
    while (limit.elapsed() < 20000) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) {
            return read;
        }
        if (got > 0) {
            read.append(buffer, static_cast<std::size_t>(got));
            continue;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return "(open)";
}

TEST(TextPipeSend, HandsOverALargeTextByteForByteAndClosesThePipe) {
    std::string text = "Grüße – “quoted” ✓\r\nzweite Zeile\n";
    text.push_back('\0');
    text += std::string(9 << 20, 'x');  // many times what a pipe holds
    text += "end";
    Pipe pipe = MakePipe();
    ASSERT_TRUE(pipe.read.Valid());
    int ended = 0;
    TextPipeSend send(std::move(pipe.write), std::make_shared<const std::string>(text),
                      [&ended] { ++ended; });
    EXPECT_FALSE(send.Finished()) << "a text larger than the pipe waits for the reader";
    const std::string read = ReadToEnd(pipe.read.Get());
    EXPECT_EQ(read.size(), text.size());
    EXPECT_TRUE(read == text);
    EXPECT_TRUE(send.Finished());
    EXPECT_EQ(ended, 1);
}

TEST(TextPipeSend, WritesASmallTextAtOnce) {
    Pipe pipe = MakePipe();
    ASSERT_TRUE(pipe.read.Valid());
    int ended = 0;
    TextPipeSend send(std::move(pipe.write), std::make_shared<const std::string>("Greeting\n"),
                      [&ended] { ++ended; });
    EXPECT_TRUE(send.Finished());
    EXPECT_EQ(ended, 1);
    char buffer[64];
    EXPECT_EQ(::read(pipe.read.Get(), buffer, sizeof buffer), 9);
    EXPECT_EQ(::read(pipe.read.Get(), buffer, sizeof buffer), 0) << "the pipe is closed";
}

TEST(TextPipeSend, EndsWhenTheReaderGoesBeforeTheEnd) {
    Pipe pipe = MakePipe();
    ASSERT_TRUE(pipe.read.Valid());
    int ended = 0;
    TextPipeSend send(std::move(pipe.write),
                      std::make_shared<const std::string>(std::string(4 << 20, 'y')),
                      [&ended] { ++ended; });
    ASSERT_FALSE(send.Finished());
    char buffer[1024];
    ASSERT_GT(::read(pipe.read.Get(), buffer, sizeof buffer), 0);
    pipe.read = UniqueFd();
    QElapsedTimer limit;
    limit.start();
    while (!send.Finished() && limit.elapsed() < 20000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    EXPECT_TRUE(send.Finished());
    EXPECT_EQ(ended, 1);
}

TEST(TextPipeSend, ClosesThePipeWithoutAText) {
    Pipe pipe = MakePipe();
    ASSERT_TRUE(pipe.read.Valid());
    int ended = 0;
    TextPipeSend send(std::move(pipe.write), nullptr, [&ended] { ++ended; });
    EXPECT_TRUE(send.Finished());
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(ReadToEnd(pipe.read.Get()), "");
}

}  // namespace
