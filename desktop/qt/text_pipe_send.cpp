#include "desktop/qt/text_pipe_send.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace desktop::qt {

namespace {

// A program that pastes may close its end of the pipe before it has read the
// whole text; the write then fails instead of ending this program.
void IgnoreBrokenPipes() {
    static const bool ignored = ::signal(SIGPIPE, SIG_IGN) != SIG_ERR;
    (void)ignored;
}

}  // namespace

TextPipeSend::TextPipeSend(posix::UniqueFd pipe, ui::SharedText text, std::function<void()> ended)
    : pipe_(std::move(pipe)), text_(std::move(text)), ended_(std::move(ended)) {
    IgnoreBrokenPipes();
    const int flags = ::fcntl(pipe_.Get(), F_GETFL);
    if (flags < 0 || ::fcntl(pipe_.Get(), F_SETFL, flags | O_NONBLOCK) < 0) {
        Finish();
        return;
    }
    // Not every pipe can grow (a socket, a limit); it then takes smaller steps.
    if (text_ && text_->size() > static_cast<std::size_t>(kPipeSize / 16)) {
        ::fcntl(pipe_.Get(), F_SETPIPE_SZ, kPipeSize);
    }
    WriteWhatFits();
    if (!Finished()) {
        notifier_.emplace(pipe_.Get(), QSocketNotifier::Write);
        connect(&*notifier_, &QSocketNotifier::activated, this, &TextPipeSend::WriteWhatFits);
    }
}

void TextPipeSend::WriteWhatFits() {
    if (!text_) {
        Finish();
        return;
    }
    const std::string& text = *text_;
    while (offset_ < text.size()) {
        const ssize_t written = ::write(pipe_.Get(), text.data() + offset_, text.size() - offset_);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return;
        }
        if (written <= 0) {
            break;  // the reader has gone (EPIPE) or the pipe failed
        }
        offset_ += static_cast<std::size_t>(written);
    }
    Finish();
}

void TextPipeSend::Finish() {
    if (notifier_) {
        notifier_->setEnabled(false);
    }
    pipe_ = posix::UniqueFd();
    text_.reset();
    if (ended_) {
        std::exchange(ended_, {})();
    }
}

}  // namespace desktop::qt
