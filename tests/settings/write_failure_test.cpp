/*
 * Makes saves fail in several ways and checks that the failure is reported and that what was on
 * disk survives. The fixture writes a known file before each test, and ExpectOldFileKept compares
 * it afterwards both as raw bytes and through the store. The obstacles are real ones, such as a
 * folder sitting at the temporary file's name, a file size limit or a folder without write
 * permission, so the outcome depends on the operating system.
 */
#ifndef _WIN32
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "settings/settings_batch.h"
#include "settings/settings_store.h"
#include "tests/settings/system_error_text.h"
#include "tests/settings/temp_folder.h"
#include "tests/support/write_reason.h"

namespace settings {
namespace {

using testing::NamesIn;
using testing::ReadBytes;
using testing::SystemErrorText;
using testing::WriteBytes;
using testsupport::ScratchFolder;

const std::string kOldContent = "[Text1]\nName=old\n";

class WriteFailure : public ::testing::Test {
protected:
    void SetUp() override { WriteBytes(store.File(), kOldContent); }

    void ExpectOldFileKept() {
        EXPECT_EQ(ReadBytes(store.File()), kOldContent);
        EXPECT_EQ(store.Read("Text1", "Name"), "old");
    }

    ScratchFolder folder;
    SettingsStore store{folder / "settings.ini"};
};

TEST_F(WriteFailure, FolderUnderARegularFileIsReported) {
    WriteBytes(folder / "blocker", "not a folder");
    // The path runs through blocker, a regular file, so no folder can be made below it. The two
    // error numbers expected further down are the POSIX and the Windows one.
    SettingsStore blocked(folder / "blocker" / "clipmaven" / "settings.ini");
    const WriteResult result = blocked.Save("Count", "Number", "1");
    EXPECT_FALSE(result);
    // Windows: "The directory name is invalid".
    EXPECT_NE(testsupport::ReasonOf(result).find(SystemErrorText(ENOTDIR, 267)), std::string::npos)
        << testsupport::ReasonOf(result);
    EXPECT_EQ(ReadBytes(folder / "blocker"), "not a folder");
}

// Works as root too: no permission is involved, the temporary file cannot be
// created because a folder holds its name.
TEST_F(WriteFailure, TemporaryFileThatCannotBeCreatedLeavesTheOldFile) {
    std::filesystem::create_directory(folder / "settings.ini.tmp");
    const WriteResult result = store.Save("Text1", "Name", "new");
    EXPECT_FALSE(result);
    // Windows: "Access is denied".
    EXPECT_NE(testsupport::ReasonOf(result).find(SystemErrorText(EISDIR, 5)), std::string::npos)
        << testsupport::ReasonOf(result);
    ExpectOldFileKept();
    EXPECT_TRUE(std::filesystem::is_directory(folder / "settings.ini.tmp"));
}

TEST_F(WriteFailure, FailedCommitKeepsItsChangesForARetry) {
    std::filesystem::create_directory(folder / "settings.ini.tmp");
    auto batch = store.BeginBatch();
    ASSERT_TRUE(batch.Save("Text1", "Name", "new"));
    EXPECT_FALSE(batch.Commit());
    ExpectOldFileKept();
    // The batch still answers with the uncommitted value, so the second Commit needs no new Save.
    EXPECT_EQ(batch.Read("Text1", "Name"), "new");

    std::filesystem::remove(folder / "settings.ini.tmp");
    ASSERT_TRUE(batch.Commit());
    EXPECT_EQ(store.Read("Text1", "Name"), "new");
}

#ifndef _WIN32
// A full disk, as root too: a file size limit makes the write of the
// temporary file fail half-way. Run in a child so the limit stays there.
TEST_F(WriteFailure, WriteThatFailsHalfWayLeavesTheOldFileAndNoTemporary) {
    // Carries the failure reason to the parent, which cannot see the child's copy of the memory.
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(report[0]);
        ::signal(SIGXFSZ, SIG_IGN);
        // The 65536-byte value cannot fit in 4096 bytes. With SIGXFSZ ignored, passing the limit
        // makes the write fail with EFBIG instead of killing the child.
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const WriteResult result = store.Save("Text1", "Name", std::string(65536, 'n'));
        const std::string reason = testsupport::ReasonOf(result);
        [[maybe_unused]] auto written = ::write(report[1], reason.data(), reason.size());
        ::_exit(result ? 1 : 0);
    }
    ::close(report[1]);
    std::string reason;
    char buffer[256];
    // Ends at end of file, which comes only once no write end is open; that is why the parent
    // closes its own first. A reason longer than 256 bytes arrives in pieces.
    for (ssize_t got; (got = ::read(report[0], buffer, sizeof buffer)) > 0;) {
        reason.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(report[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // The child exits with 0 when the save failed, so 0 is the wanted outcome.
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the save was reported as done";
    EXPECT_NE(reason.find(std::strerror(EFBIG)), std::string::npos) << reason;
    ExpectOldFileKept();
    EXPECT_EQ(NamesIn(folder.Path()),
              (std::vector<std::string>{"settings.ini", "settings.ini.lock"}));
}
#endif

TEST_F(WriteFailure, FileThatCannotBeReadIsNotOverwritten) {
    // A folder in the file's place makes reading fail without involving permissions, so the test
    // also works as root.
    std::filesystem::remove(store.File());
    std::filesystem::create_directory(store.File());
    const WriteResult result = store.Save("Text1", "Name", "new");
    EXPECT_FALSE(result);
    EXPECT_FALSE(testsupport::ReasonOf(result).empty());
    EXPECT_TRUE(std::filesystem::is_directory(store.File()));
}

#ifndef _WIN32
TEST_F(WriteFailure, ReadOnlyFolderIsReported) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root writes into read-only folders";
    }
    // 0500 lets the owner list and enter the folder but create nothing in it. Write permission
    // comes back before the checks, so that the folder can be emptied again.
    ASSERT_EQ(::chmod(folder.Path().c_str(), 0500), 0);
    const WriteResult result = store.Save("Text1", "Name", "new");
    ::chmod(folder.Path().c_str(), 0700);
    EXPECT_FALSE(result);
    EXPECT_NE(testsupport::ReasonOf(result).find(std::strerror(EACCES)), std::string::npos)
        << testsupport::ReasonOf(result);
    ExpectOldFileKept();
}
#endif

}  // namespace
}  // namespace settings
