#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/settings_batch.h"
#include "settings/settings_store.h"
#include "tests/settings/temp_folder.h"
#include "tests/support/case_names.h"
#include "tests/support/write_reason.h"

namespace settings {
namespace {

using testing::ReadBytes;
using testing::WriteBytes;
using testsupport::ScratchFolder;

// Holds a comment, a blank line, a key given twice and a second [Text1]. Reading Name in Text1
// gives "a", the first of its three values.
const std::string kStart =
    "; kept\n[Count]\nNumber=2\n[Text1]\nName=a\nPath=/a\nName=dup\n\n[Text2]\nName=b\n"
    "[Text1]\nName=later\n";

// The store's path comes from the folder, so the folder must stay the first member.
class Batch : public ::testing::Test {
protected:
    void SetUp() override { WriteBytes(store.File(), kStart); }

    ScratchFolder folder;
    SettingsStore store{folder / "settings.ini"};
};

TEST_F(Batch, ReadsSeeItsOwnPendingChangesOnly) {
    auto batch = store.BeginBatch();
    ASSERT_TRUE(batch.Save("Text3", "Name", "c"));
    ASSERT_TRUE(batch.DeleteSection("Text2"));
    EXPECT_EQ(batch.Read("Text3", "Name"), "c");
    EXPECT_EQ(batch.Read("Text2", "Name", "-"), "-");
    EXPECT_EQ(batch.Read("Text1", "Name"), "a");
    // Saving into a section deleted in the same batch starts it afresh: Path is there, but the old
    // Name does not come back.
    ASSERT_TRUE(batch.Save("Text2", "Path", "/b"));
    EXPECT_EQ(batch.Read("Text2", "Name", "-"), "-");
    EXPECT_EQ(batch.Read("Text2", "Path"), "/b");

    EXPECT_EQ(ReadBytes(store.File()), kStart);
    EXPECT_EQ(store.Read("Text3", "Name", "-"), "-");
}

// The inner block ends the batch's life before the file is compared.
TEST_F(Batch, DestroyedWithoutCommitChangesNothing) {
    {
        auto batch = store.BeginBatch();
        ASSERT_TRUE(batch.Save("Count", "Number", "3"));
        ASSERT_TRUE(batch.DeleteSection("Text1"));
    }
    EXPECT_EQ(ReadBytes(store.File()), kStart);
}

// One step to be played on both a store and a batch; a removal uses only the section.
struct Operation {
    bool remove;
    std::string section, key, value;
};

Operation Save(std::string section, std::string key, std::string value) {
    return {false, std::move(section), std::move(key), std::move(value)};
}
Operation Remove(std::string section) {
    return {true, std::move(section), {}, {}};
}

// Reads every key that the operations touch, in a fixed order.
std::vector<std::string> ReadAll(const SettingsAccess& access,
                                 const std::vector<Operation>& operations) {
    std::vector<std::string> values;
    for (const auto& op : operations) {
        for (const char* key : {"Name", "Path", "Number"}) {
            values.push_back(access.Read(op.section, key, "<missing>"));
        }
    }
    return values;
}

// A failed ASSERT leaves only this helper, so the calling test goes on and compares the results
// all the same.
void Perform(SettingsAccess& access, const Operation& op) {
    ASSERT_TRUE(op.remove ? access.DeleteSection(op.section)
                          : access.Save(op.section, op.key, op.value));
}

TEST_F(Batch, GivesTheResultsOfTheSameSavesMadeOneByOne) {
    // The order matters: Text2 is removed and then saved again, Text1 is changed, removed and
    // started anew, and Text3's Name is saved twice. Removing "Missing" must succeed although
    // there is no such section.
    const std::vector<Operation> operations = {
        Save("Text1", "Name", "z"),   Save("Text3", "Name", "c"),
        Save("Text3", "Path", "/c"),  Remove("Text2"),
        Save("Text2", "Name", "b2"),  Remove("Missing"),
        Save("Count", "Number", "3"), Remove("Text1"),
        Save("Text1", "Path", "/z"),  Save("Text3", "Name", "c\\2\n")};

    ScratchFolder other;
    SettingsStore one_by_one(other / "settings.ini");
    WriteBytes(one_by_one.File(), kStart);
    auto batch = store.BeginBatch();
    for (const auto& op : operations) {
        Perform(one_by_one, op);
        Perform(batch, op);
        // Compared after each step, so a failure shows at the first operation where the two part
        // ways and not only in the final bytes.
        EXPECT_EQ(ReadAll(batch, operations), ReadAll(one_by_one, operations));
    }
    ASSERT_TRUE(batch.Commit());
    EXPECT_EQ(ReadBytes(store.File()), ReadBytes(one_by_one.File()));
}

TEST_F(Batch, CommitAppliesItsChangesToTheFileAsItIsNow) {
    auto batch = store.BeginBatch();
    ASSERT_TRUE(batch.Save("Text1", "Name", "mine"));
    ASSERT_TRUE(SettingsStore(store.File()).Save("Options", "Mouse", "1"));
    ASSERT_TRUE(SettingsStore(store.File()).Save("Text1", "Path", "/theirs"));

    ASSERT_TRUE(batch.Commit());
    EXPECT_EQ(store.Read("Text1", "Name"), "mine");
    EXPECT_EQ(store.Read("Text1", "Path"), "/theirs");
    EXPECT_EQ(store.Read("Options", "Mouse"), "1");
    EXPECT_EQ(batch.Read("Options", "Mouse"), "1")
        << "after a commit the batch reads what it wrote";
}

TEST_F(Batch, IsEmptyAfterCommit) {
    auto batch = store.BeginBatch();
    ASSERT_TRUE(batch.Save("Count", "Number", "3"));
    ASSERT_TRUE(batch.Commit());
    // Sets a value that differs from the batch's, so that replaying the old change would turn 7
    // back into 3.
    ASSERT_TRUE(store.Save("Count", "Number", "7"));
    ASSERT_TRUE(batch.Commit());
    EXPECT_EQ(store.Read("Count", "Number"), "7") << "a second commit replayed old changes";
}

TEST_F(Batch, MovedAwayBatchRefusesChanges) {
    auto batch = store.BeginBatch();
    ASSERT_TRUE(batch.Save("Count", "Number", "9"));
    SettingsBatch moved = std::move(batch);
    // The pending change has gone to the new object. The old one must refuse to save or commit and
    // read everything as missing, while the new one can still commit.
    EXPECT_FALSE(batch.Save("Count", "Number", "1"));  // NOLINT(bugprone-use-after-move)
    EXPECT_FALSE(batch.Commit());
    EXPECT_EQ(batch.Read("Count", "Number", "-"), "-");
    ASSERT_TRUE(moved.Commit());
    EXPECT_EQ(store.Read("Count", "Number"), "9");
}

// A batch refuses a change whose name the store cannot hold ("" is no section
// name); what its Commit then does is the batch's choice.
struct RefusalCase {
    const char* what;
    OnRefusal onRefusal;
    bool written;  // whether the valid change reaches the file
};

// The cases of the tables here print as their `what` text.
using testsupport::PrintTo;

// Batch is already a test class, so the parameter comes through the interface; TestWithParam would
// bring in a second Test base.
class BatchRefusal : public Batch, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(BatchRefusal, DecidesWhetherTheRestIsCommitted) {
    auto batch = store.BeginBatch(GetParam().onRefusal);
    ASSERT_TRUE(batch.Save("Count", "Number", "3"));
    const WriteResult refused = batch.Save("", "Name", "c");
    ASSERT_FALSE(refused);
    // Refused for a different name, so the checks below can tell whether the first refusal or the
    // latest is the one reported.
    EXPECT_FALSE(batch.DeleteSection("Text1]"));  // a second refusal
    ASSERT_TRUE(batch.Save("Text3", "Name", "c"));

    const WriteResult committed = batch.Commit();
    // Either both valid changes reach the file, the one before the refusals and the one after
    // them, or neither does.
    EXPECT_EQ(bool(committed), GetParam().written);
    if (GetParam().written) {
        EXPECT_EQ(store.Read("Count", "Number"), "3");
        EXPECT_EQ(store.Read("Text3", "Name"), "c");
        return;
    }
    EXPECT_EQ(ReadBytes(store.File()), kStart);
    // The first refusal is reported, at every commit, also one over the
    // store as read.
    EXPECT_EQ(testsupport::ReasonOf(committed), refused.error().reason);
    EXPECT_FALSE(committed.error().changedElsewhere);
    // The fingerprint is the batch's own and the file has not changed, so the condition holds; the
    // commit must still fail, and for the refused name.
    const WriteResult again = batch.CommitIf(batch.Fingerprint());
    EXPECT_EQ(testsupport::ReasonOf(again), refused.error().reason);
    EXPECT_EQ(ReadBytes(store.File()), kStart);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, BatchRefusal,
    ::testing::Values(RefusalCase{"commit the rest", OnRefusal::kCommitTheRest, true},
                      RefusalCase{"commit nothing", OnRefusal::kCommitNothing, false}),
    testsupport::NameFromWhat{});

// Deletes have nothing to remove here, so the commit succeeds without writing, and not even the
// parent folder is made.
TEST(BatchOnAMissingStore, DeletesAloneCreateNothing) {
    ScratchFolder folder;
    SettingsStore store(folder / "sub" / "settings.ini");
    auto batch = store.BeginBatch();
    ASSERT_TRUE(batch.DeleteSection("Text1"));
    ASSERT_TRUE(batch.Commit());
    EXPECT_FALSE(std::filesystem::exists(folder / "sub"));
}

}  // namespace
}  // namespace settings
