#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "desktop/qt/pointer_catcher.h"

namespace {

using desktop::qt::PointerCatcher;

// The tests run on Qt's offscreen platform, where no catcher is needed.
TEST(PointerCatcherTest, IsNotNeededOutsideXWayland) {
    EXPECT_FALSE(PointerCatcher::Needed());
}

TEST(PointerCatcherTest, TheNewestAliveIsCurrentAndTheOuterOneComesBack) {
    EXPECT_EQ(PointerCatcher::Current(), nullptr);
    {
        PointerCatcher outer;
        EXPECT_EQ(PointerCatcher::Current(), &outer);
        {
            std::optional<PointerCatcher> inner;
            inner.emplace();
            EXPECT_EQ(PointerCatcher::Current(), &*inner);
            inner.reset();
            EXPECT_EQ(PointerCatcher::Current(), &outer);
        }
        // Where none is needed, there is no position to wait for, and no
        // window for a menu to open from.
        EXPECT_FALSE(outer.Catch(std::chrono::milliseconds(10)));
        EXPECT_EQ(outer.Window(), nullptr);
    }
    EXPECT_EQ(PointerCatcher::Current(), nullptr);
}

}  // namespace
