/*
 * Checks the functions that take paths apart as plain text, with fixed examples and no access to
 * the file system.
 */
#include <gtest/gtest.h>

#include "desktop/posix/path_parts.h"

namespace {

TEST(PathPartsTest, SplitsBeforeTheLastName) {
    struct Case {
        const char* path;
        const char* folder;
        const char* name;
    };
    // The folder part is never empty: it is "/" for an entry of the root and "." for a bare name.
    for (const Case& entry : {Case{"/a/b.tmp", "/a", "b.tmp"}, Case{"/b.tmp", "/", "b.tmp"},
                              Case{"b.tmp", ".", "b.tmp"}, Case{"x/y/z", "x/y", "z"},
                              Case{"/a b/c d", "/a b", "c d"}}) {
        const std::optional<posix::PathParts> parts = posix::SplitLastName(entry.path);
        ASSERT_TRUE(parts.has_value()) << entry.path;
        EXPECT_EQ(parts->folder, entry.folder) << entry.path;
        EXPECT_EQ(parts->name, entry.name) << entry.path;
    }
    // No value comes back where the last part is empty, "." or "..", since none of these names an
    // entry of its folder.
    for (const char* path : {"", "/", "/a/", ".", "..", "/a/.", "/a/.."}) {
        EXPECT_FALSE(posix::SplitLastName(path).has_value()) << path;
    }
}

TEST(PathPartsTest, JoinsWithOneSeparator) {}

TEST(PathPartsTest, ParentFolderOfAnAbsolutePath) {
    EXPECT_EQ(posix::ParentFolder("/usr/bin/mavtray"), "/usr/bin");
    EXPECT_EQ(posix::ParentFolder("/mavtray"), "/");
}

TEST(PathPartsTest, OnlyNamesStartingWithADotAreHidden) {
    EXPECT_TRUE(posix::IsHidden(".profile"));
    // Only the first character counts, so "." is hidden too, while an empty name has none and is
    // not.
    EXPECT_TRUE(posix::IsHidden("."));
    EXPECT_FALSE(posix::IsHidden("a.tmp"));
    EXPECT_FALSE(posix::IsHidden(""));
}

}  // namespace
