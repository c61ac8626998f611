#pragma once

#include <vector>

class QEventLoop;

namespace desktop::qt {

// The event loops that run inside the program's handlers (modal windows,
// popup menus, message boxes, waits), so that the end of the program can end
// all of them at once.
class NestedLoops {
public:
    NestedLoops() = default;
    NestedLoops(const NestedLoops&) = delete;
    NestedLoops& operator=(const NestedLoops&) = delete;

    // Runs the loop until it quits; returns at once once the program ended.
    void Run(QEventLoop& loop);
    // Ends every running loop; no loop runs from now on.
    void EndAll();
    bool Ended() const { return ended_; }

private:
    std::vector<QEventLoop*> running_;
    bool ended_ = false;
};

}  // namespace desktop::qt
