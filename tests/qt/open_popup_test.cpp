/*
 * Checks that OpenPopup::Current follows nesting: a new OpenPopup makes its menu the current one,
 * and its end brings back the one before, or null.
 */
#include <gtest/gtest.h>

#include <QMenu>
#include <optional>

#include "desktop/qt/open_popup.h"

namespace {

using desktop::qt::OpenPopup;

TEST(OpenPopupTest, TheInnermostOpenIsCurrentAndTheOuterOneComesBack) {
    QMenu outerMenu;
    QMenu innerMenu;
    EXPECT_EQ(OpenPopup::Current(), nullptr);
    {
        const OpenPopup outer(outerMenu);
        EXPECT_EQ(OpenPopup::Current(), &outerMenu);
        // The optional lets the inner one end before the outer.
        std::optional<OpenPopup> inner;
        inner.emplace(innerMenu);
        EXPECT_EQ(OpenPopup::Current(), &innerMenu);
        inner.reset();
        EXPECT_EQ(OpenPopup::Current(), &outerMenu);
    }
    EXPECT_EQ(OpenPopup::Current(), nullptr);
}

}  // namespace
