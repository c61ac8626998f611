// The tests' scratch folder: its own, and gone at the end with all it holds.
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

namespace {

namespace fs = std::filesystem;
using testsupport::ScratchFolder;

// The stream is a temporary that closes at the end of the statement, so the text is on disk before
// a test changes the file's rights.
void WriteText(const fs::path& file) {
    std::ofstream(file) << "text";
}

TEST(ScratchFolderTest, EachIsANewEmptyFolderOfItsOwnInTheParent) {
    // Declared first and so destroyed last: the two folders made in it go before it does.
    const ScratchFolder parent;
    const ScratchFolder first("clipmaven-first-", parent.Path());
    // The same prefix as the first, so the names can differ in their random ending alone.
    const ScratchFolder second("clipmaven-first-", parent.Path());
    for (const ScratchFolder* folder : {&first, &second}) {
        EXPECT_EQ(folder->Path().parent_path(), parent.Path());
        EXPECT_TRUE(folder->Path().filename().string().starts_with("clipmaven-first-"));
        EXPECT_TRUE(fs::is_directory(folder->Path()));
        EXPECT_TRUE(fs::is_empty(folder->Path()));
    }
    EXPECT_NE(first.Path(), second.Path());
    EXPECT_EQ(first / "a.txt", first.Path() / "a.txt");
}

// Read-only files and a folder that may not be written (read-only on
// Windows) keep nothing back.
TEST(ScratchFolderTest, GoesWithAllItHoldsAlsoWhenRightsWereTakenAway) {
    // The optional lets the test end the folder's life with reset() and still look at the disk
    // afterwards.
    std::optional<ScratchFolder> folder(std::in_place);
    // A copy, because the folder's own path is gone after reset().
    const fs::path path = folder->Path();
    const fs::path locked = *folder / "locked";
    fs::create_directories(locked / "inner");
    WriteText(locked / "inner" / "deep.txt");
    WriteText(locked / "read-only.txt");
    fs::permissions(locked / "read-only.txt", fs::perms::owner_read);
    // Files are written before the rights go: without the write right a folder can still be listed
    // and entered, but its entries can be neither added nor removed.
    fs::permissions(locked / "inner", fs::perms::owner_read | fs::perms::owner_exec);
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    folder.reset();
    EXPECT_FALSE(fs::exists(path));
}

TEST(ScratchFolderTest, WhatALinkPointsAtStaysAsItWas) {
#ifdef _WIN32
    GTEST_SKIP() << "links need rights that a Windows user may not have";
#endif
    const ScratchFolder outside;
    const fs::path kept = outside / "kept";
    fs::create_directory(kept);
    WriteText(kept / "a.txt");
    // The write right is left out on purpose: had the clean-up followed the link and added the
    // owner's rights, 0500 would have become 0700 and the comparison below would fail.
    const fs::perms rights = fs::perms::owner_read | fs::perms::owner_exec;
    fs::permissions(kept, rights);
    std::optional<ScratchFolder> folder(std::in_place);
    fs::create_directory_symlink(kept, *folder / "link");
    folder.reset();
    EXPECT_EQ(fs::status(kept).permissions(), rights);
    EXPECT_TRUE(fs::exists(kept / "a.txt"));
}

}  // namespace
