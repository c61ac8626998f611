// Starting programs by path and waiting for them.
#include "desktop/win32/processes.h"

#include <gtest/gtest.h>

#include "desktop/win32/files.h"
#include "desktop/win32/wide_text.h"
#include "scratch_files.h"

namespace {

using desktop::win32::Files;
using desktop::win32::Processes;
using desktop::win32::Widen;
using win32_test::ScratchFiles;

// A small program that ends at once, quietly and without a window.
std::string QuickProgram() {
    wchar_t system[MAX_PATH];
    // The length returned leaves out the terminating null, so it bounds the view exactly.
    const UINT length = ::GetSystemDirectoryW(system, MAX_PATH);
    return desktop::win32::Narrow(std::wstring_view(system, length)) + "\\rundll32.exe";
}

TEST(ProcessesTest, StartsAProgramAndWaitsForItsEnd) {
    // Start would also give nothing if the program were missing; checking first tells that case
    // from a start that failed.
    ASSERT_TRUE(Files().FileExists(QuickProgram()));
    Processes processes;
    const std::optional<ui::ProcessId> process = processes.Start(QuickProgram());
    ASSERT_TRUE(process);
    EXPECT_EQ(processes.Wait(*process, ui::kInfinite), ui::kWaitObject0);
}

TEST(ProcessesTest, AProgramThatIsNotThereDoesNotStart) {
    const ScratchFiles folder;
    Processes processes;
    EXPECT_FALSE(processes.Start(folder.PathOf("mavconf.exe")));
    EXPECT_FALSE(processes.Start(""));
}

// Taken as a command line, the path would start "...\with.exe" with the
// argument "blank\mavconf.exe".
TEST(ProcessesTest, APathWithABlankNeverStartsTheProgramBeforeTheBlank) {
    const ScratchFiles folder;
    // The copy is the program that a split command line would start. Without it nothing would be
    // there to start by mistake, and the test would pass whether or not the path is kept whole.
    ASSERT_TRUE(::CopyFileW(Widen(QuickProgram()).c_str(), Widen(folder.PathOf("with.exe")).c_str(),
                            FALSE));
    folder.AddFolder("with blank");
    Processes processes;
    EXPECT_FALSE(processes.Start(folder.PathOf("with blank\\mavconf.exe")));
}

TEST(ProcessesTest, AProgramInAFolderWithABlankStarts) {
    const ScratchFiles folder;
    folder.AddFolder("with blank");
    const std::string program = folder.PathOf("with blank\\quick.exe");
    ASSERT_TRUE(::CopyFileW(Widen(QuickProgram()).c_str(), Widen(program).c_str(), FALSE));
    Processes processes;
    const std::optional<ui::ProcessId> process = processes.Start(program);
    ASSERT_TRUE(process);
    EXPECT_EQ(processes.Wait(*process, ui::kInfinite), ui::kWaitObject0);
}

TEST(ProcessesTest, WaitingForNoProcessFails) {
    Processes processes;
    // None of these ids came from a Start of this object, so Wait has to fail at once; the first
    // two calls set no time limit and would hang the test if it waited.
    EXPECT_EQ(processes.Wait(0, ui::kInfinite), ui::kWaitFailed);
    EXPECT_EQ(processes.Wait(-5, ui::kInfinite), ui::kWaitFailed);
    EXPECT_EQ(processes.Wait(0x7FFFFFF0, 10), ui::kWaitFailed);
}

// The start keeps the process's handle, so its id names that process until
// the wait: a program that ended long before is still waited for.
TEST(ProcessesTest, AProgramThatEndedBeforeTheWaitIsWaitedForAllTheSame) {
    Processes processes;
    const std::optional<ui::ProcessId> process = processes.Start(QuickProgram());
    ASSERT_TRUE(process);
    // A second handle, with just the right to wait, shows the program's end without a call of
    // Wait, which would use up the kept handle. The kept handle also lets the id be opened when
    // the program has ended already.
    HANDLE watch = ::OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(*process));
    ASSERT_NE(watch, nullptr);
    ::WaitForSingleObject(watch, INFINITE);
    ::CloseHandle(watch);
    EXPECT_EQ(processes.Wait(*process, ui::kInfinite), ui::kWaitObject0);
}

TEST(ProcessesTest, TheStartsHandleIsKeptUntilTheProgramWasWaitedFor) {
    Processes processes;
    const std::optional<ui::ProcessId> process = processes.Start(QuickProgram());
    ASSERT_TRUE(process);
    EXPECT_EQ(processes.KeptHandles(), 1u);
    EXPECT_EQ(processes.Wait(*process, ui::kInfinite), ui::kWaitObject0);
    // Back to 0: Wait has given up the handle that Start kept, so a long-lived Processes does not
    // gather handles.
    EXPECT_EQ(processes.KeptHandles(), 0u);
}

}  // namespace
