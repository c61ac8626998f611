// The watch of the settings folder under the system's change notification:
// a file replaced by a rename and a file written in place are both heard,
// from the thread's messages.
#include "desktop/win32/folder_watch.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "desktop/win32/wide_text.h"
#include "tests/win32/scratch_files.h"

namespace {

using desktop::win32::FolderWatch;
using desktop::win32::Widen;

// Dispatches the thread's messages until the condition holds, at most 10 s.
bool PumpUntil(const std::function<bool()>& condition) {
    const ULONGLONG deadline = ::GetTickCount64() + 10000;
    // The condition is tested before each wait. A wait ends when a message arrives or after 50 ms,
    // so the deadline is also noticed when no message comes.
    while (!condition()) {
        if (::GetTickCount64() > deadline) {
            return false;
        }
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        MSG message;
        // The queue is emptied on each round, because the wait above wakes for new input and not
        // for messages already seen and left behind.
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::DispatchMessageW(&message);
        }
    }
    return true;
}

TEST(FolderWatchTest, AFileReplacedByARenameIsHeard) {
    win32_test::ScratchFiles folder;
    const std::string store = folder.AddFile("settings.ini", "[Count]\nNumber=1\n");
    const std::string replacement = folder.AddFile("settings.ini.tmp", "[Count]\nNumber=2\n");
    // Declared before the watch, so that it outlives the callback that refers to it.
    int heard = 0;
    // Both files exist before the watch starts, so what is heard comes from the rename and not
    // from making them.
    FolderWatch watch(folder.Path(), [&] { ++heard; });
    ASSERT_TRUE(watch.Watching());
    ASSERT_TRUE(
        ::MoveFileExW(Widen(replacement).c_str(), Widen(store).c_str(), MOVEFILE_REPLACE_EXISTING));
    // One change can raise several notifications, so the test asks for at least one and not for an
    // exact number.
    EXPECT_TRUE(PumpUntil([&] { return heard > 0; }));
}

TEST(FolderWatchTest, AFileWrittenInPlaceIsHeard) {
    win32_test::ScratchFiles folder;
    const std::string store = folder.AddFile("settings.ini", "[Count]\nNumber=1\n");
    int heard = 0;
    FolderWatch watch(folder.Path(), [&] { ++heard; });
    ASSERT_TRUE(watch.Watching());
    // Appending to the open file gives it no new name, so the watch must also react to a change of
    // a file's content.
    HANDLE file = ::CreateFileW(Widen(store).c_str(), FILE_APPEND_DATA, 0, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    ::WriteFile(file, "[Text1]\n", 8, &written, nullptr);
    ::CloseHandle(file);
    EXPECT_TRUE(PumpUntil([&] { return heard > 0; }));
}

TEST(FolderWatchTest, AMissingFolderIsWatchedThroughItsParent) {
    win32_test::ScratchFiles folder;
    int heard = 0;
    // The folder does not exist yet, but the watch still reports that it is running. The folder
    // and its file are made only afterwards.
    FolderWatch watch(folder.PathOf("Clipmaven"), [&] { ++heard; });
    ASSERT_TRUE(watch.Watching());
    folder.AddFolder("Clipmaven");
    folder.AddFile("Clipmaven\\settings.ini");
    EXPECT_TRUE(PumpUntil([&] { return heard > 0; }));
}

}  // namespace
