// The folder of the temporary-folder clean-up on Windows: held open while its
// files are deleted by name inside it.
#include "desktop/win32/cleanable_folder.h"

#include <gtest/gtest.h>

#include <memory>

#include "desktop/win32/files.h"
#include "desktop/win32/wide_text.h"
#include "scratch_files.h"

namespace {

using desktop::win32::Files;
using desktop::win32::HeldFolder;
using desktop::win32::Widen;
using win32_test::ScratchFiles;

// True for folders as well as files, whatever their attributes; a path whose attributes cannot be
// read counts as not there.
bool Exists(const std::string& path) {
    return ::GetFileAttributesW(Widen(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

TEST(HeldFolderTest, OpensOnlyAFolder) {
    const ScratchFiles scratch;
    const std::string folder = scratch.AddFolder("temp");
    const std::string file = scratch.AddFile("file.tmp");
    struct Case {
        std::string path;
        bool opens;
    };
    // A closing backslash makes no difference to a folder, while a file, a missing path and the
    // empty path give a null pointer.
    for (const Case& entry : {Case{folder, true}, Case{folder + "\\", true}, Case{file, false},
                              Case{scratch.PathOf("missing"), false}, Case{"", false}}) {
        EXPECT_EQ(HeldFolder::Open(entry.path) != nullptr, entry.opens) << entry.path;
    }
}

TEST(HeldFolderTest, DeletesListedFilesByNameInsideTheFolderOnly) {
    const ScratchFiles scratch;
    const std::string folder = scratch.AddFolder("temp");
    scratch.AddFile("temp\\a.tmp");
    scratch.AddFile("temp\\b.tmp", "x", FILE_ATTRIBUTE_READONLY);
    scratch.AddFolder("temp\\sub");
    scratch.AddFile("temp\\sub\\inner.tmp");
    scratch.AddFile("outside.tmp");
    const std::unique_ptr<ui::CleanableFolder> held = HeldFolder::Open(folder);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->Path(), folder + "\\");
    // The names come back without a path and without the contents of sub. The read-only b.tmp is
    // listed although removing it fails below.
    EXPECT_EQ(held->MatchingFiles("*.tmp"), (std::vector<std::string>{"a.tmp", "b.tmp"}));
    // Names that lead elsewhere, hold a wildcard or are empty are refused, so a caller can delete
    // only by a plain name. The last one, b.tmp, is a plain name but read-only.
    for (const char* name : {"..\\outside.tmp", "../outside.tmp", "sub\\inner.tmp", "C:outside.tmp",
                             "*.tmp", "", "b.tmp"}) {
        EXPECT_FALSE(held->RemoveFile(name)) << name;
    }
    EXPECT_TRUE(held->RemoveFile("a.tmp"));
    EXPECT_FALSE(Exists(scratch.PathOf("temp\\a.tmp")));
    // A false result alone would not show that the file stayed, so the files behind the refused
    // names are looked up on disk.
    for (const char* kept : {"temp\\b.tmp", "temp\\sub\\inner.tmp", "outside.tmp"}) {
        EXPECT_TRUE(Exists(scratch.PathOf(kept))) << kept;
    }
}

// While it is held, the folder cannot be renamed away (and so not be replaced
// by another folder or a link); once let go, it can.
TEST(HeldFolderTest, FolderCannotBeRenamedWhileHeld) {
    const ScratchFiles scratch;
    const std::string folder = scratch.AddFolder("temp");
    const std::wstring moved = Widen(scratch.PathOf("moved"));
    {
        const std::unique_ptr<ui::CleanableFolder> held = HeldFolder::Open(folder);
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(::MoveFileW(Widen(folder).c_str(), moved.c_str()), FALSE);
        EXPECT_TRUE(Exists(folder));
    }
    // The hold ended with the block above. The same move now succeeds, which shows that the hold
    // made it fail and not the paths.
    EXPECT_NE(::MoveFileW(Widen(folder).c_str(), moved.c_str()), FALSE);
}

}  // namespace
