// The snapshot reads the file once and later changes do not reach it; its
// fingerprint tells whether the file still holds what was read.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "settings/settings_batch.h"
#include "settings/settings_store.h"
#include "settings/store_snapshot.h"
#include "tests/settings/temp_folder.h"
#include "tests/support/case_names.h"

namespace settings {
namespace {

using testing::WriteBytes;
using testsupport::ScratchFolder;

// The snapshot must answer from the first write and the store from the second, which shows that
// Read on a snapshot does not go back to the file.
TEST(StoreSnapshot, AnswersFromTheContentItReadAndRefusesWrites) {
    ScratchFolder folder;
    SettingsStore store(folder / "settings.ini");
    WriteBytes(store.File(), "[Count]\nNumber=2\n[Text1]\nName=Alpha\n");
    StoreSnapshot snapshot(store);
    WriteBytes(store.File(), "[Count]\nNumber=5\n");
    EXPECT_EQ(snapshot.Read("Count", "Number"), "2");
    EXPECT_EQ(snapshot.Read("Text1", "Name"), "Alpha");
    // Neither write has a Text2 section, so Read gives back its third argument.
    EXPECT_EQ(snapshot.Read("Text2", "Name", "<none>"), "<none>");
    // Refused writes come back as false, and the store's 5 at the end shows that they did not
    // change the file.
    EXPECT_FALSE(snapshot.Save("Count", "Number", "3"));
    EXPECT_FALSE(snapshot.DeleteSection("Count"));
    EXPECT_EQ(store.Read("Count", "Number"), "5");
}

// Thousands of sections, each found by its name; of two sections of one
// name the first counts, and a name that no header bears is missing.
TEST(StoreSnapshot, FindsEverySectionOfALargeStoreByItsName) {
    ScratchFolder folder;
    SettingsStore store(folder / "settings.ini");
    constexpr int kSections = 5000;
    std::string content;
    for (int n = 1; n <= kSections; ++n) {
        const std::string number = std::to_string(n);
        content.append("[S").append(number).append("]\nK=").append(number).append("\n");
    }
    content += "[S7]\nK=later\n[S5001] x\nK=not a header\n";
    WriteBytes(store.File(), content);
    const StoreSnapshot snapshot(store);
    for (int n = 1; n <= kSections; ++n) {
        const std::string number = std::to_string(n);
        ASSERT_EQ(snapshot.Read(std::string("S").append(number), "K"), number) << n;
    }
    EXPECT_EQ(snapshot.Read("S0", "K", "<missing>"), "<missing>");
    EXPECT_EQ(snapshot.Read("S5001", "K", "<missing>"), "<missing>");
    EXPECT_EQ(snapshot.Read("S5000", "K"), "5000");
}

// The one pass over numbered sections gives what a read of each gives.
TEST(StoreSnapshot, ReadNumberedAgreesWithAReadOfEachSection) {
    const std::vector<std::string> pieces = {
        "[T1]",  "[T2]",     "[T3]",  "[T01]", "[T+2]", "[T2 ]", "[T3]  ", "[T4]", "[T99999999999]",
        "[T]",   "[T2\xff]", "[X1]",  "N=a",   "N=b",   "N=\\n", "N=\xc3", "M=c",  "N",
        "; N=d", "",         "N=e\r", "x[T1]", "N=[T2]"};
    std::mt19937 random(20270103);
    std::uniform_int_distribution<std::size_t> piece(0, pieces.size() - 1);
    ScratchFolder folder;
    SettingsStore store(folder / "settings.ini");
    for (int round = 0; round < 300; ++round) {
        std::string content = round % 5 == 0 ? "\xEF\xBB\xBF" : "";
        for (int line = static_cast<int>(random() % 16); line > 0; --line) {
            content += pieces[piece(random)] + "\n";
        }
        WriteBytes(store.File(), content);
        const StoreSnapshot snapshot(store);
        const std::vector<std::string> values = snapshot.ReadNumbered("T", 3, "N");
        ASSERT_EQ(values.size(), 3U);
        for (int n = 1; n <= 3; ++n) {
            ASSERT_EQ(values[n - 1], snapshot.Read(std::string("T").append(std::to_string(n)), "N"))
                << "section T" << n << " in:\n"
                << content;
        }
    }
}

TEST(StoreSnapshot, ReadNumberedGivesNoneForNoCountAndAKeyNoStoreHolds) {
    ScratchFolder folder;
    SettingsStore store(folder / "settings.ini");
    WriteBytes(store.File(), "[T1]\nN=a\n[T2]\n=b\n");
    const StoreSnapshot snapshot(store);
    EXPECT_TRUE(snapshot.ReadNumbered("T", 0, "N").empty());
    EXPECT_TRUE(snapshot.ReadNumbered("T", -3, "N").empty());
    EXPECT_EQ(snapshot.ReadNumbered("T", 2, ""), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(snapshot.ReadNumbered("T", 3, "N"), (std::vector<std::string>{"a", "", ""}));
}

struct FingerprintCase {
    const char* name;
    std::optional<std::string> before;  // nothing: no file
    std::optional<std::string> after;
    // Whether the fingerprint from before the change must equal the one taken after it.
    bool same;
};

// GoogleTest uses PrintTo when it shows a parameter; without it a struct like this one appears as
// raw bytes.
void PrintTo(const FingerprintCase& c, std::ostream* out) {
    *out << c.name;
}

class StoreFingerprintTest : public ::testing::TestWithParam<FingerprintCase> {};

TEST_P(StoreFingerprintTest, IsEqualExactlyWhenTheContentIs) {
    const FingerprintCase& test = GetParam();
    ScratchFolder folder;
    SettingsStore store(folder / "settings.ini");
    // Removes first, so that nothing leaves no file, while an empty text leaves a file of zero
    // bytes. Removing a file that is not there is no error, so the first call works in the fresh
    // folder.
    const auto put = [&](const std::optional<std::string>& content) {
        std::filesystem::remove(store.File());
        if (content) {
            WriteBytes(store.File(), *content);
        }
    };
    put(test.before);
    const StoreSnapshot snapshot(store);
    // Checked before the change: if the two ways to get a fingerprint never agreed, the cases that
    // expect a difference would pass for the wrong reason.
    EXPECT_EQ(snapshot.Fingerprint(), CurrentFingerprint(store));
    put(test.after);
    EXPECT_EQ(snapshot.Fingerprint() == CurrentFingerprint(store), test.same);
}

const std::vector<FingerprintCase> kFingerprintCases = {
    {.name = "RewrittenAlike",
     .before = "[Count]\nNumber=2\n",
     .after = "[Count]\nNumber=2\n",
     .same = true},
    {.name = "BothMissing", .before = std::nullopt, .after = std::nullopt, .same = true},
    {.name = "OneByteOfTheSameLength",
     .before = "[Text1]\nName=Alpha\n",
     .after = "[Text1]\nName=Alpho\n",
     .same = false},
    {.name = "SwappedLines",
     .before = "[A]\nK=1\nL=2\n",
     .after = "[A]\nL=2\nK=1\n",
     .same = false},
    {.name = "LastByteOfAnUnevenTail",
     .before = "[Text1]\nName=Alpha\n",
     .after = "[Text1]\nName=Alpha\r",
     .same = false},
    {.name = "SwappedWords",
     .before = "[Text1]\nName=AAAAAAAABBBBBBBB\n",
     .after = "[Text1]\nName=BBBBBBBBAAAAAAAA\n",
     .same = false},
    {.name = "Created", .before = std::nullopt, .after = "", .same = false},
    {.name = "Removed", .before = "[Count]\nNumber=1\n", .after = std::nullopt, .same = false},
    {.name = "Grown",
     .before = "[Count]\nNumber=1\n",
     .after = "[Count]\nNumber=1\n\n",
     .same = false},
};

INSTANTIATE_TEST_SUITE_P(Changes, StoreFingerprintTest, ::testing::ValuesIn(kFingerprintCases),
                         testsupport::NameFrom<&FingerprintCase::name>{});

}  // namespace
}  // namespace settings

namespace settings {
namespace {

TEST(CommitIf, WritesWhileTheStoreIsAsReadAndFollowsItsOwnWrites) {
    ScratchFolder folder;
    SettingsStore store(folder / "settings.ini");
    ASSERT_TRUE(store.Save("Count", "Number", "1"));
    SettingsBatch batch = store.BeginBatch();
    EXPECT_EQ(batch.Fingerprint(), CurrentFingerprint(store));
    ASSERT_TRUE(batch.Save("Count", "Number", "2"));
    ASSERT_TRUE(batch.CommitIf(batch.Fingerprint()));
    EXPECT_EQ(store.Read("Count", "Number"), "2");
    EXPECT_EQ(batch.Fingerprint(), CurrentFingerprint(store));
    ASSERT_TRUE(batch.Save("Count", "Number", "3"));
    ASSERT_TRUE(batch.CommitIf(batch.Fingerprint()));
    EXPECT_EQ(store.Read("Count", "Number"), "3");
}

struct OtherWriterCase {
    const char* name;
    std::optional<std::string> before;  // nothing: no file
    std::optional<std::string> other;   // what another writer leaves
};

void PrintTo(const OtherWriterCase& c, std::ostream* out) {
    *out << c.name;
}

class CommitIfTest : public ::testing::TestWithParam<OtherWriterCase> {};

TEST_P(CommitIfTest, RefusesAStoreThatAnotherWriterChanged) {
    const OtherWriterCase& test = GetParam();
    ScratchFolder folder;
    SettingsStore store(folder / "settings.ini");
    if (test.before) {
        WriteBytes(store.File(), *test.before);
    }
    SettingsBatch batch = store.BeginBatch();
    const StoreFingerprint seen = batch.Fingerprint();
    std::filesystem::remove(store.File());
    if (test.other) {
        WriteBytes(store.File(), *test.other);
    }
    ASSERT_TRUE(batch.Save("Text1", "Name", "Mine"));
    ASSERT_TRUE(batch.DeleteSection("Text2"));
    const WriteResult result = batch.CommitIf(seen);
    EXPECT_FALSE(result);
    EXPECT_TRUE(WasChangedElsewhere(result));
    EXPECT_EQ(std::filesystem::exists(store.File()), test.other.has_value());
    if (test.other) {
        EXPECT_EQ(testing::ReadBytes(store.File()), *test.other);
    }
    // The changes stay pending: a plain Commit still writes them.
    ASSERT_TRUE(batch.Commit());
    EXPECT_EQ(store.Read("Text1", "Name"), "Mine");
}

// Alpha and Aaron have the same length, so Rewritten cannot be noticed by the file's size.
const std::vector<OtherWriterCase> kOtherWriters = {
    {"Rewritten", "[Text1]\nName=Alpha\n", "[Text1]\nName=Aaron\n"},
    {"Removed", "[Text1]\nName=Alpha\n", std::nullopt},
    {"Created", std::nullopt, "[Text2]\nName=Beta\n"},
};

INSTANTIATE_TEST_SUITE_P(Writers, CommitIfTest, ::testing::ValuesIn(kOtherWriters),
                         testsupport::NameFrom<&OtherWriterCase::name>{});

}  // namespace
}  // namespace settings
