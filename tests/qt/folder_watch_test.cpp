// The watch of the settings folder: whichever way the store file changes
// (replaced by a rename as the programs do, written in place by an editor,
// created, removed), the program hears of it from its events.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "qt_test_support.h"
#include "tests/support/case_names.h"

namespace qt_tests {
namespace {

void Write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

struct Change {
    const char* name;
    void (*make)(const std::filesystem::path& folder);
};

void PrintTo(const Change& c, std::ostream* out) {
    *out << c.name;
}

class FolderWatchTest : public ::testing::TestWithParam<Change> {};

TEST_P(FolderWatchTest, EveryChangeOfTheStoreFileIsHeard) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::filesystem::path folder = dir.path().toStdString();
    Write(folder / "settings.ini", "[Count]\nNumber=1\n");
    // The watch outlives the test (the desktop keeps it), so it counts into
    // a counter that it shares.
    const auto heard = std::make_shared<int>(0);
    ASSERT_TRUE(TestDesktop().WatchFolder(folder.string(), [heard] { ++*heard; }));
    GetParam().make(folder);
    EXPECT_TRUE(WaitUntil([&] { return *heard > 0; }));
    // The watch goes on after the first change.
    const int before = *heard;
    Write(folder / "settings.ini.tmp", "[Count]\nNumber=3\n");
    std::filesystem::rename(folder / "settings.ini.tmp", folder / "settings.ini");
    EXPECT_TRUE(WaitUntil([&] { return *heard > before; }));
}

const Change kChanges[] = {
    {"ReplacedByARename",
     [](const std::filesystem::path& folder) {
         Write(folder / "settings.ini.tmp", "[Count]\nNumber=2\n");
         std::filesystem::rename(folder / "settings.ini.tmp", folder / "settings.ini");
     }},
    {"WrittenInPlace",
     [](const std::filesystem::path& folder) {
         std::ofstream(folder / "settings.ini", std::ios::app) << "[Text1]\n";
     }},
    {"Removed",
     [](const std::filesystem::path& folder) { std::filesystem::remove(folder / "settings.ini"); }},
};

INSTANTIATE_TEST_SUITE_P(Changes, FolderWatchTest, ::testing::ValuesIn(kChanges),
                         testsupport::NameFrom<&Change::name>{});

TEST(FolderWatchTest, AFolderThatDoesNotExistYetIsHeardOnceItIsMade) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::filesystem::path folder =
        std::filesystem::path(dir.path().toStdString()) / "clipmaven";
    // The watch outlives the test (the desktop keeps it), so it counts into
    // a counter that it shares.
    const auto heard = std::make_shared<int>(0);
    ASSERT_TRUE(TestDesktop().WatchFolder(folder.string(), [heard] { ++*heard; }));
    std::filesystem::create_directory(folder);
    EXPECT_TRUE(WaitUntil([&] { return *heard > 0; }));
    const int before = *heard;
    Write(folder / "settings.ini", "[Count]\nNumber=1\n");
    EXPECT_TRUE(WaitUntil([&] { return *heard > before; }));
}

}  // namespace
}  // namespace qt_tests
