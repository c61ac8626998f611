#include <gtest/gtest.h>

#include "tray/path_text.h"

namespace {

TEST(PathText, UpperCasesAsciiLettersOnly) {
    EXPECT_EQ(tray::UpperCased("/home/ann/Notes/a-1.txt"), "/HOME/ANN/NOTES/A-1.TXT");
    EXPECT_EQ(tray::UpperCased("/tmp/\xC3\xA4rger.txt"), "/TMP/\xC3\xA4RGER.TXT");
    EXPECT_EQ(tray::UpperCased(""), "");
}

struct Join {
    const char* folder;
    const char* path;
};

class JoinPathTest : public ::testing::TestWithParam<Join> {};

TEST_P(JoinPathTest, JoinsWithOneSeparator) {
    EXPECT_EQ(tray::JoinPath(GetParam().folder, "mavconf"), GetParam().path);
}

INSTANTIATE_TEST_SUITE_P(Folders, JoinPathTest,
                         ::testing::Values(Join{"/opt/clipmaven", "/opt/clipmaven/mavconf"},
                                           Join{"/", "/mavconf"},
                                           Join{"/usr/bin/", "/usr/bin/mavconf"},
                                           Join{"", "mavconf"}));

}  // namespace
