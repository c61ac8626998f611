// The store against a system that lets it down: every failure is reported,
// with the old file kept wherever the failure comes before the rename.

#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/support/case_names.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "settings/settings_store.h"
#include "tests/settings/interposed_calls.h"
#include "tests/settings/temp_folder.h"
#include "tests/support/write_reason.h"

namespace settings {
namespace {

using testing::Fault;
using testing::NamesIn;
using testing::ReadBytes;
using testing::ScopedFault;
using testing::WriteBytes;
using testsupport::ScratchFolder;

// The old and new contents differ only in the value the test saves, so the file afterwards tells
// whether the failure struck before or after the rename.
const std::string kOldContent = "[Text1]\nName=old\n";
const std::string kNewContent = "[Text1]\nName=new\n";

// The byte FF occurs in no valid UTF-8 text, which makes this file a damaged one. A save must then
// manage to keep a copy of it before it may replace it.
const std::string kDamagedContent = "[Text1]\nName=old\nBad=\xFF\n";

// One row of the fault table: the file to start with, the fault to strike, and what the save must
// report and leave behind.
struct SystemFault {
    const char* what;
    std::string before;  // the file before the save
    Fault fault;
    // Goes to ScopedFault along with the fault; 0 in the rows where the write merely takes
    // nothing.
    int error;
    // False means that the save must succeed in spite of the fault.
    bool reported;
    // An empty text is found in every reason, so the row that reports nothing leaves it empty and
    // this check passes by itself.
    std::string reason;   // part of the reported reason
    std::string content;  // the file afterwards
};

// The cases of the tables here print as their `what` text.
using testsupport::PrintTo;

class SystemFaults : public ::testing::TestWithParam<SystemFault> {};

TEST_P(SystemFaults, AreReportedAndLeaveNoTemporaryFile) {
    const SystemFault& c = GetParam();
    ScratchFolder folder;
    SettingsStore store(folder / "settings.ini");
    // Written before the fault is set up, so that the fault can strike only the store's own calls.
    WriteBytes(store.File(), c.before);

    // Result and hit count live outside the block, because the checks on them come after the fault
    // object is gone and the file can be read undisturbed.
    WriteResult result;
    int hits = 0;
    {
        const ScopedFault fault(c.fault, c.error);
        result = store.Save("Text1", "Name", "new");
        hits = fault.Hits();
    }
    // Without this, a store that no longer made the call in question could pass a row without ever
    // meeting its fault.
    ASSERT_GT(hits, 0) << "the fault never struck";
    // A failed result is false, so its negation compares directly with the expected report.
    EXPECT_EQ(!result, c.reported) << testsupport::ReasonOf(result);
    EXPECT_NE(testsupport::ReasonOf(result).find(c.reason), std::string::npos)
        << testsupport::ReasonOf(result);
    EXPECT_EQ(ReadBytes(store.File()), c.content);
    // The lock file stays after a save by design of this check; anything else in the listing would
    // be a leftover temporary file or a half-made copy of the damaged file.
    EXPECT_EQ(NamesIn(folder.Path()),
              (std::vector<std::string>{"settings.ini", "settings.ini.lock"}));
}

// Rows that fail at the write or the file flush expect the old content. A folder flush comes after
// the rename, so those rows expect the new content even though the save reports failure: the value
// is in place but may not survive a crash. EINVAL is the exception, taken as a file system that
// cannot flush folders, and the save succeeds. Reasons built with strerror follow the wording of
// the system the test runs on.
INSTANTIATE_TEST_SUITE_P(Faults, SystemFaults,
                         ::testing::Values(SystemFault{.what = "write takes nothing",
                                                       .before = kOldContent,
                                                       .fault = Fault::kWriteTakesNothing,
                                                       .error = 0,
                                                       .reported = true,
                                                       .reason = "the system wrote nothing",
                                                       .content = kOldContent},
                                           SystemFault{
                                               .what = "copy of a damaged file takes nothing",
                                               .before = kDamagedContent,
                                               .fault = Fault::kWriteTakesNothing,
                                               .error = 0,
                                               .reported = true,
                                               .reason = "cannot keep a copy of the damaged file",
                                               .content = kDamagedContent},
                                           SystemFault{.what = "file flush fails",
                                                       .before = kOldContent,
                                                       .fault = Fault::kFileFlushFails,
                                                       .error = EIO,
                                                       .reported = true,
                                                       .reason = std::strerror(EIO),
                                                       .content = kOldContent},
                                           SystemFault{.what = "folder flush fails",
                                                       .before = kOldContent,
                                                       .fault = Fault::kFolderFlushFails,
                                                       .error = EIO,
                                                       .reported = true,
                                                       .reason = "cannot flush the folder",
                                                       .content = kNewContent},
                                           SystemFault{.what = "folder flush finds no space",
                                                       .before = kOldContent,
                                                       .fault = Fault::kFolderFlushFails,
                                                       .error = ENOSPC,
                                                       .reported = true,
                                                       .reason = std::strerror(ENOSPC),
                                                       .content = kNewContent},
                                           SystemFault{.what = "file system without folder flushes",
                                                       .before = kOldContent,
                                                       .fault = Fault::kFolderFlushFails,
                                                       .error = EINVAL,
                                                       .reported = false,
                                                       .reason = "",
                                                       .content = kNewContent}),
                         testsupport::NameFromWhat{});

// Sets or unsets an environment variable for the length of a test.
class ScopedVariable {
public:
    // Passing nullopt unsets the variable, which is a different case from setting it to an empty
    // text.
    ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
        // The old value is copied at once, because the text getenv points to may change with the
        // next setenv. If there was none, old_ stays empty.
        if (const char* old = std::getenv(name))
            old_ = old;
        // The last argument of setenv lets it overwrite a value already there.
        value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
    }
    // A variable that was not set before is unset again, not left behind as empty.
    ~ScopedVariable() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

private:
    // Only the pointer is kept, so the name must outlive this object; the tests pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

// Runs the test in a folder of its own, so that a path relative to the
// current folder would show.
class ScopedCurrentFolder {
public:
    // The old folder is noted in the initialiser, before the body changes it.
    explicit ScopedCurrentFolder(const std::filesystem::path& folder)
        : old_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~ScopedCurrentFolder() { std::filesystem::current_path(old_); }

private:
    std::filesystem::path old_;
};

struct NoHome {
    const char* what;
    // No value means HOME is unset; an empty text means it is set to nothing.
    std::optional<std::string> home;
};

class WithoutAnyHome : public ::testing::TestWithParam<NoHome> {};

TEST_P(WithoutAnyHome, StoreReadsAsEmptyAndRefusesChangesInsteadOfUsingTheCurrentFolder) {
    ScratchFolder folder;
    const ScopedCurrentFolder here(folder.Path());
    const ScopedVariable home("HOME", GetParam().home);
    const ScopedVariable configHome("XDG_CONFIG_HOME", std::nullopt);
    const ScopedFault no_entry(Fault::kNoUserEntry);

    EXPECT_EQ(SettingsStore::DefaultLocation(), std::filesystem::path());
    SettingsStore store;
    EXPECT_EQ(store.Read("Options", "Sound", "Audio Verification"), "Audio Verification");
    const WriteResult result = store.Save("Count", "Number", "1");
    EXPECT_FALSE(result);
    EXPECT_NE(testsupport::ReasonOf(result).find("home folder is unknown"), std::string::npos)
        << testsupport::ReasonOf(result);
    EXPECT_GT(no_entry.Hits(), 0);
    EXPECT_TRUE(NamesIn(folder.Path()).empty()) << "something was made in the current folder";
}

INSTANTIATE_TEST_SUITE_P(Variables, WithoutAnyHome,
                         ::testing::Values(NoHome{"unset", std::nullopt}, NoHome{"empty", ""},
                                           NoHome{"relative", "home/user"}),
                         testsupport::NameFromWhat{});

}  // namespace
}  // namespace settings
