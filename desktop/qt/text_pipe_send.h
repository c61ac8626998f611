#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <cstddef>
#include <functional>
#include <optional>

#include "desktop/posix/unique_fd.h"
#include "ui/desktop.h"

namespace desktop::qt {

// Writes a shared text into a pipe that a pasting program reads, without
// blocking the program: what the pipe takes at once is written at once, the
// rest from the Qt event loop as the reader makes room. The pipe is closed
// when all of the text is in it, or when the reader has gone.
class TextPipeSend final : public QObject {
public:
    // How much the pipe is asked to hold for a large text, so that it needs
    // fewer turns between writer and reader.
    static constexpr int kPipeSize = 1 << 20;

    // Starts the send; `ended` runs once, when the pipe has been closed (it
    // may run inside this constructor, and must not destroy the send).
    TextPipeSend(posix::UniqueFd pipe, ui::SharedText text, std::function<void()> ended);

    // Whether the whole text is in the pipe (or the reader is gone).
    bool Finished() const { return !pipe_.Valid(); }

private:
    void WriteWhatFits();
    void Finish();

    posix::UniqueFd pipe_;
    ui::SharedText text_;
    std::size_t offset_ = 0;
    std::function<void()> ended_;
    std::optional<QSocketNotifier> notifier_;
};

}  // namespace desktop::qt
