// The store's lock against a holder that does not let go: a writer waits a
// while, then gives up with a reason, and leaves the file as it was.

#include <gtest/gtest.h>

#include "tests/support/case_names.h"

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <string>

#include "settings/settings_batch.h"
#include "settings/settings_store.h"
#include "settings/store_file.h"
#include "settings/store_update.h"
#include "tests/settings/temp_folder.h"
#include "tests/support/write_reason.h"

namespace settings {
namespace {

using std::chrono::milliseconds;
using testing::ReadBytes;
using testing::WriteBytes;
using testsupport::ScratchFolder;

struct Patience {
    const char* what;
    milliseconds patience;
    // Compared as part of the message, unit included.
    const char* said;  // how the reason gives the time waited
};

// The cases of the tables here print as their `what` text.
using testsupport::PrintTo;

class LockPatience : public ::testing::TestWithParam<Patience> {};

TEST_P(LockPatience, GivesUpAfterWaitingWhileAnotherHolds) {
    const Patience& c = GetParam();
    ScratchFolder folder;
    // The lock is held for as long as this object lives, here to the end of the test. Zero
    // patience is enough, as nobody else uses the fresh folder.
    const auto holder =
        store_file::ExclusiveLock::Take(folder / "settings.ini.lock", milliseconds{0});
    ASSERT_TRUE(holder) << holder.error();

    const auto started = std::chrono::steady_clock::now();
    // Refused although the same process holds the lock: it belongs to the holder object, so two
    // stores in one program keep each other out as well.
    const auto waiter = store_file::ExclusiveLock::Take(folder / "settings.ini.lock", c.patience);
    const auto waited = std::chrono::steady_clock::now() - started;

    ASSERT_FALSE(waiter);
    EXPECT_NE(waiter.error().find("settings.ini.lock"), std::string::npos) << waiter.error();
    EXPECT_NE(waiter.error().find(std::string("another process has held it for ") + c.said),
              std::string::npos)
        << waiter.error();
    // Only the lower bound is checked; how much later the call returns depends on how busy the
    // machine is.
    EXPECT_GE(waited, c.patience) << "gave up before its time";
}

// Whole seconds are told in seconds, so 1000 ms reads 1 s and zero reads 0 s, while 40 stays 40
// ms.
INSTANTIATE_TEST_SUITE_P(Waits, LockPatience,
                         ::testing::Values(Patience{"no wait", milliseconds{0}, "0 s"},
                                           Patience{"short wait", milliseconds{40}, "40 ms"},
                                           Patience{"second", milliseconds{1000}, "1 s"}),
                         testsupport::NameFromWhat{});

TEST(LockPatience, FreeLockIsTakenAndGivenBackAtTheEnd) {
    ScratchFolder folder;
    {
        const auto first =
            store_file::ExclusiveLock::Take(folder / "settings.ini.lock", milliseconds{0});
        ASSERT_TRUE(first) << first.error();
    }
    // With zero patience this succeeds only if the end of the block above has already released the
    // lock.
    const auto second =
        store_file::ExclusiveLock::Take(folder / "settings.ini.lock", milliseconds{0});
    EXPECT_TRUE(second) << second.error();
}

struct BlockedWrite {
    const char* what;
    // A function, because the test runs the same write twice: once against the held lock and once
    // after its release.
    std::function<WriteResult(SettingsStore&)> write;
};

class HeldStoreLock : public ::testing::TestWithParam<BlockedWrite> {};

// The store's own patience is shortened here; the two-process test keeps the
// real one.
constexpr milliseconds kShortPatience{200};

TEST_P(HeldStoreLock, WriteReportsTheHolderAndLeavesTheFile) {
    ScratchFolder folder;
    SettingsStore store(folder / "settings.ini", kShortPatience);
    const std::string oldContent = "[Text1]\nName=old\n";
    WriteBytes(store.File(), oldContent);
    auto holder = std::make_unique<store_file::FileResult<store_file::ExclusiveLock>>(
        store_file::ExclusiveLock::Take(LockFileFor(store.File()), milliseconds{0}));
    ASSERT_TRUE(*holder) << holder->error();

    auto blocked = std::async(std::launch::async, [&] { return GetParam().write(store); });
    // A writer that waits for ever is let go by the end of the hold.
    const bool ended = blocked.wait_for(std::chrono::seconds{60}) == std::future_status::ready;
    holder.reset();
    const WriteResult result = blocked.get();
    ASSERT_TRUE(ended) << "the write was still waiting for the lock after 60 s";
    EXPECT_FALSE(result);
    EXPECT_NE(testsupport::ReasonOf(result).find(
                  "settings.ini.lock: another process has held it for 200 ms"),
              std::string::npos)
        << testsupport::ReasonOf(result);
    EXPECT_EQ(ReadBytes(store.File()), oldContent);

    const WriteResult again = GetParam().write(store);
    EXPECT_TRUE(again) << "once the holder lets go: " << testsupport::ReasonOf(again);
}

INSTANTIATE_TEST_SUITE_P(
    Writes, HeldStoreLock,
    ::testing::Values(
        BlockedWrite{"save", [](SettingsStore& s) { return s.Save("Text1", "Name", "new"); }},
        BlockedWrite{"delete section", [](SettingsStore& s) { return s.DeleteSection("Text1"); }},
        BlockedWrite{"batch commit",
                     [](SettingsStore& s) {
                         auto batch = s.BeginBatch();
                         if (auto saved = batch.Save("Count", "Number", "1"); !saved) {
                             return saved;
                         }
                         return batch.Commit();
                     }}),
    testsupport::NameFromWhat{});

}  // namespace
}  // namespace settings
