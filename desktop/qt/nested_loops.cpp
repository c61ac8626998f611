/*
 * Keeps a list of the nested event loops now running, so that EndAll can stop them and refuse
 * later ones.
 */
#include "desktop/qt/nested_loops.h"

#include <QEventLoop>
#include <algorithm>

namespace desktop::qt {

void NestedLoops::Run(QEventLoop& loop) {
    if (ended_) {
        return;
    }
    running_.push_back(&loop);
    loop.exec();
    running_.erase(std::find(running_.begin(), running_.end(), &loop));
}

void NestedLoops::EndAll() {
    ended_ = true;
    // Exit only asks a loop to stop; each leaves the list later, when its own Run returns.
    for (QEventLoop* loop : running_) {
        loop->exit();
    }
}

}  // namespace desktop::qt
