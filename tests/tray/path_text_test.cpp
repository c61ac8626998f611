/*
 * Checks that upper-casing changes ASCII letters alone and leaves other UTF-8 bytes as they are.
 */
#include <gtest/gtest.h>

#include "tray/path_text.h"

namespace {

TEST(PathText, UpperCasesAsciiLettersOnly) {
    EXPECT_EQ(tray::UpperCased("/home/ann/Notes/a-1.txt"), "/HOME/ANN/NOTES/A-1.TXT");
    EXPECT_EQ(tray::UpperCased("/tmp/\xC3\xA4rger.txt"), "/TMP/\xC3\xA4RGER.TXT");
    EXPECT_EQ(tray::UpperCased(""), "");
}

}  // namespace
