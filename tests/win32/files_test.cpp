// The file and folder operations on the real file system.
#include "desktop/win32/files.h"

#include <gtest/gtest.h>

#include <vector>

#include "desktop/win32/unique_handle.h"
#include "desktop/win32/wide_text.h"
#include "scratch_files.h"
#include "tests/support/read_failure.h"

namespace {

using desktop::win32::Files;
using desktop::win32::UniqueHandle;
using desktop::win32::Widen;
using win32_test::ScratchFiles;

using Names = std::vector<std::string>;

// Opens a file the way another program holding it exclusively would.
UniqueHandle HoldExclusively(const std::string& path) {
    // Share mode 0 makes other attempts to open the file for reading, writing or deleting fail
    // until the returned handle is closed. OPEN_EXISTING means a missing file is not created, and
    // the handle is then invalid.
    return UniqueHandle(::CreateFileW(Widen(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

TEST(MatchingFilesTest, ListsTheOrdinaryFilesWhoseWholeNameMatches) {
    const ScratchFiles folder;
    folder.AddFile("b.tmp", "x", FILE_ATTRIBUTE_READONLY);
    folder.AddFile("A.TMP");
    folder.AddFile("c.txt");
    folder.AddFile("d.tmp", "x", FILE_ATTRIBUTE_HIDDEN);
    folder.AddFile("e.tmp", "x", FILE_ATTRIBUTE_SYSTEM);
    // A Windows file search can match a pattern against the short 8.3 name too, where the
    // extension tmpl is cut to TMP. This file must stay out of the list, so the whole long name
    // has to be compared.
    folder.AddFile("notes.tmpl");
    folder.AddFolder("f.tmp");
    EXPECT_EQ(Files::MatchingFiles(folder.Path(), "*.tmp"), (Names{"A.TMP", "b.tmp"}));
}

TEST(MatchingFilesTest, AFolderThatIsNotThereHasNoFiles) {
    const ScratchFiles folder;
    // A missing folder is no error to the caller, just an empty list.
    EXPECT_TRUE(Files::MatchingFiles(folder.PathOf("gone"), "*").empty());
}

TEST(RemoveFileTest, DeletesAnOrdinaryFile) {
    const ScratchFiles folder;
    const std::string path = folder.AddFile("a.tmp");
    EXPECT_TRUE(Files::RemoveFile(path));
    EXPECT_FALSE(Files().FileExists(path));
}

TEST(RemoveFileTest, TheFilesThePlatformRefusesStay) {
    const ScratchFiles folder;
    const std::string readOnly = folder.AddFile("b.tmp", "x", FILE_ATTRIBUTE_READONLY);
    const std::string held = folder.AddFile("c.tmp");
    const std::string subfolder = folder.AddFolder("d.tmp");
    // The handle has to stay open during the calls below. Being declared after folder, it is
    // closed before folder is destroyed.
    const UniqueHandle holder = HoldExclusively(held);
    ASSERT_TRUE(holder.Valid());
    // Three separate reasons for a refusal: the read-only attribute, a file held open by someone
    // else, and a folder in place of a file.
    EXPECT_FALSE(Files::RemoveFile(readOnly));
    EXPECT_FALSE(Files::RemoveFile(held));
    EXPECT_FALSE(Files::RemoveFile(subfolder));
    EXPECT_TRUE(Files().FileExists(readOnly));
    EXPECT_TRUE(Files().FileExists(held));
    EXPECT_TRUE(Files().FolderExists(subfolder));
}

TEST(ReadFileTest, ReadsTheWholeFileAsItsBytes) {
    const ScratchFiles folder;
    // Line breaks, a character 0 and the old end-of-file mark pass as they are.
    const std::string text(
        "Gr\xC3\xBC\xC3\x9F"
        "e\r\nzweite\0Zeile\n\x1A"
        "danach",
        29);
    // The length of 29 given above keeps the part after the character 0 in the text. A read in the
    // C runtime's text mode would turn \r\n into \n and stop at \x1A, so the comparison holds only
    // for a binary read.
    const ui::FileRead read = Files::ReadFile(folder.AddFile("a.txt", text));
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, text);
}

TEST(ReadFileTest, AnEmptyFileReadsAsTheEmptyText) {
    const ScratchFiles folder;
    const ui::FileRead read = Files::ReadFile(folder.AddFile("empty.txt", ""));
    // An empty file is a successful read with no bytes, not a failure.
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->empty());
}

TEST(ReadFileTest, TellsMissingFilesAndFoldersFromFilesThatCannotBeRead) {
    const ScratchFiles folder;
    const std::string held = folder.AddFile("held.txt");
    const UniqueHandle holder = HoldExclusively(held);
    ASSERT_TRUE(holder.Valid());
    EXPECT_EQ(testsupport::FailureOf(Files::ReadFile(folder.PathOf("gone.txt"))),
              ui::ReadFailure::NotFound);
    EXPECT_EQ(testsupport::FailureOf(Files::ReadFile(folder.AddFolder("texts"))),
              ui::ReadFailure::NotFound);
    EXPECT_EQ(testsupport::FailureOf(Files::ReadFile("")), ui::ReadFailure::NotFound);
    // held.txt matches this pattern, so a lookup that treated the path as a search would find a
    // file. The path must be taken literally.
    EXPECT_EQ(testsupport::FailureOf(Files::ReadFile(folder.PathOf("*.txt"))),
              ui::ReadFailure::NotFound);
    // The file exists but cannot be opened, which callers must be able to tell from a file that is
    // not there.
    EXPECT_EQ(testsupport::FailureOf(Files::ReadFile(held)), ui::ReadFailure::NotReadable);
}

TEST(ReadFileTest, ADeviceIsNeverRead) {
    // NUL can be opened from any folder and reads as empty, so without a check of the file type it
    // would pass for an empty file.
    EXPECT_EQ(testsupport::FailureOf(Files::ReadFile("NUL")), ui::ReadFailure::NotRegular);
}

TEST(FileExistsTest, OnlyOrdinaryFilesCount) {
    const ScratchFiles folder;
    EXPECT_TRUE(Files().FileExists(folder.AddFile("a.txt")));
    // Read-only files count, while hidden and system files, like folders, do not.
    EXPECT_TRUE(Files().FileExists(folder.AddFile("r.txt", "x", FILE_ATTRIBUTE_READONLY)));
    EXPECT_FALSE(Files().FileExists(folder.AddFile("h.txt", "x", FILE_ATTRIBUTE_HIDDEN)));
    EXPECT_FALSE(Files().FileExists(folder.AddFile("s.txt", "x", FILE_ATTRIBUTE_SYSTEM)));
    EXPECT_FALSE(Files().FileExists(folder.AddFolder("texts")));
    EXPECT_FALSE(Files().FileExists(folder.PathOf("gone.txt")));
    EXPECT_FALSE(Files().FileExists(folder.PathOf("*.txt")));
    EXPECT_FALSE(Files().FileExists(""));
}

TEST(FolderListingTest, ListsFoldersAndFilesThatAreNotHiddenByNameWithoutRegardToCase) {
    const ScratchFiles folder;
    folder.AddFolder("beta");
    folder.AddFolder("Alpha");
    folder.AddFolder("hidden", FILE_ATTRIBUTE_HIDDEN);
    folder.AddFile("b.txt");
    folder.AddFile("A.txt");
    folder.AddFile("system.txt", "x", FILE_ATTRIBUTE_SYSTEM);
    folder.AddFile("secret.txt", "x", FILE_ATTRIBUTE_HIDDEN);
    // The folders are made in the order beta, Alpha and come back sorted by name. Subfolders gives
    // full paths, while FileNames below gives bare names.
    EXPECT_EQ(Files().Subfolders(folder.Path()),
              (Names{folder.PathOf("Alpha"), folder.PathOf("beta")}));
    // The system file is listed here, although FileExists and MatchingFiles leave such files out;
    // only the hidden one is missing.
    EXPECT_EQ(Files().FileNames(folder.Path()), (Names{"A.txt", "b.txt", "system.txt"}));
}

TEST(FolderListingTest, NamesOutsideTheAsciiRangeComeBackAsUtf8) {
    const ScratchFiles folder;
    // The literal is split because a \x escape takes in the hex digits that follow it, and the e
    // would become part of \x9F.
    folder.AddFile(
        "Gr\xC3\xBC\xC3\x9F"
        "e.txt");
    folder.AddFolder("K\xC3\xB6ln");
    EXPECT_EQ(Files().FileNames(folder.Path()), (Names{"Gr\xC3\xBC\xC3\x9F"
                                                       "e.txt"}));
    EXPECT_EQ(Files().Subfolders(folder.Path()), (Names{folder.PathOf("K\xC3\xB6ln")}));
}

TEST(FoldersTest, TheTemporaryFolderEndsInABackslashAndExists) {
    const std::optional<std::string> temp = Files().TempFolder();
    ASSERT_TRUE(temp);
    EXPECT_EQ(temp->back(), '\\');
    EXPECT_TRUE(Files().FolderExists(*temp));
}

TEST(FoldersTest, TheProgramFolderHoldsTheRunningProgram) {
    // The program folder comes without a closing backslash, unlike the temporary folder, so one is
    // added here. The test depends on the test program's file name.
    EXPECT_TRUE(Files().FileExists(Files().ProgramFolder() + "\\win32_tests.exe"));
}

TEST(FoldersTest, TheCurrentFolderCanBeChangedAndBack) {
    const ScratchFiles folder;
    // The current folder belongs to the whole process, so it is put back before the test ends.
    // Windows also does not delete a folder that is a process's current one.
    const std::string before = Files().CurrentFolder();
    ASSERT_TRUE(Files().SetCurrentFolder(folder.Path()));
    EXPECT_EQ(Files().CurrentFolder(), folder.Path());
    EXPECT_TRUE(Files().SetCurrentFolder(before));
    EXPECT_FALSE(Files().SetCurrentFolder(folder.PathOf("gone")));
}

TEST(FoldersTest, TheDrivesAreRootFoldersAndHoldDriveC) {
    const Names drives = Files().Drives();
    ASSERT_FALSE(drives.empty());
    for (const std::string& drive : drives) {
        // A drive is given as its letter, a colon and a backslash, such as C:\, which makes three
        // characters.
        EXPECT_EQ(drive.size(), 3u) << drive;
        EXPECT_EQ(drive.substr(1), ":\\") << drive;
    }
    EXPECT_NE(std::find(drives.begin(), drives.end(), "C:\\"), drives.end());
}

}  // namespace
