// A rewrite gives every line it keeps the meaning it had: after a change that
// reports success, the changed key reads as saved (or the section as gone)
// and every other key reads as before, through the store and through a batch.

#include <gtest/gtest.h>

#include "tests/support/case_names.h"

#include <string>
#include <vector>

#include "settings/settings_batch.h"
#include "settings/settings_store.h"
#include "tests/settings/temp_folder.h"
#include "tests/support/write_reason.h"

namespace settings {
namespace {

using testing::ReadBytes;
using testing::WriteBytes;
using testsupport::ScratchFolder;

const std::string kBom = "\xEF\xBB\xBF";
const std::string kMissing = "<missing>";

// Used both for what a file must read as and for what is to be saved.
struct Reading {
    std::string section, key, value;  // kMissing: the key reads as missing
};

// The readings in others must hold for the content as given and still hold after the save, so the
// key being saved does not belong among them.
struct Rewrite {
    const char* what;
    std::string content;
    Reading saved;                // Save(section, key, value)
    std::vector<Reading> others;  // before and after the save
};

// The cases of the tables here print as their `what` text.
using testsupport::PrintTo;

// The folder is declared before the store because the store's path is built from it; members are
// set up in that order and destroyed in reverse.
class Rewrites : public ::testing::TestWithParam<Rewrite> {
protected:
    void SetUp() override { WriteBytes(store.File(), GetParam().content); }

    void ExpectReadings(const std::vector<Reading>& readings, const char* when) {
        // Begun anew at each call, so that the batch reads the file as it is at that moment and
        // not as it was before the save.
        const auto batch = store.BeginBatch();
        for (const Reading& r : readings) {
            EXPECT_EQ(store.Read(r.section, r.key, kMissing), r.value)
                << when << ": [" << r.section << "] " << r.key << " in\n"
                << ReadBytes(store.File());
            EXPECT_EQ(batch.Read(r.section, r.key, kMissing), r.value)
                << when << " (batch): [" << r.section << "] " << r.key;
        }
    }

    ScratchFolder folder;
    SettingsStore store{folder / "settings.ini"};
};

TEST_P(Rewrites, SavedKeyReadsBackAndNoOtherChanges) {
    const Rewrite& rewrite = GetParam();
    // Shows first that the file has the expected meaning before anything is written. A difference
    // found later must then come from the save.
    ExpectReadings(rewrite.others, "before");
    const WriteResult result =
        store.Save(rewrite.saved.section, rewrite.saved.key, rewrite.saved.value);
    ASSERT_TRUE(result) << testsupport::ReasonOf(result);
    ExpectReadings({rewrite.saved}, "after");
    ExpectReadings(rewrite.others, "after");
}

TEST_P(Rewrites, SecondRewriteKeepsTheFileAsTheFirstLeftIt) {
    const Rewrite& rewrite = GetParam();
    ASSERT_TRUE(store.Save(rewrite.saved.section, rewrite.saved.key, rewrite.saved.value));
    // The first save may tidy damaged lines. Saving the same value again must find nothing more to
    // change, so the bytes are compared and not just the readings.
    const std::string first = ReadBytes(store.File());
    ASSERT_TRUE(store.Save(rewrite.saved.section, rewrite.saved.key, rewrite.saved.value));
    EXPECT_EQ(ReadBytes(store.File()), first);
}

// A mark counts only at the very start of the file. Behind another line or another mark it spoils
// the header it precedes, so Number is missing from Count, and a rewrite must not bring it to
// life. With two sections of one name the first decides: K stays 1 although the second [S] says 3,
// and L must read 5 after the save although that section has L=4.
INSTANTIATE_TEST_SUITE_P(
    Files, Rewrites,
    ::testing::Values(
        Rewrite{.what = "doubled carriage returns",
                .content = "[Count]\r\r\nNumber=3\r\r\n[Text1]\r\r\nName=a\r\r\n",
                .saved = {"Count", "Number", "1"},
                .others = {{"Text1", "Name", "a"}}},
        Rewrite{.what = "carriage returns before the end of the file",
                .content = "[Count]\r\r\nNumber=3\r\r",
                .saved = {"Text1", "Name", "b"},
                .others = {{"Count", "Number", "3"}}},
        Rewrite{.what = "byte order mark after a damaged first line",
                .content = "\xFF\n" + kBom + "[Count]\nNumber=3\n[S]\nK=1\n",
                .saved = {"S", "K", "2"},
                .others = {{"Count", "Number", kMissing}}},
        Rewrite{.what = "byte order mark after a damaged first line, key before any section",
                .content = "\x80\n" + kBom + "K=1\n[S]\nL=2\n",
                .saved = {"S", "L", "3"},
                .others = {{"S", "K", kMissing}}},
        Rewrite{.what = "two byte order marks",
                .content = kBom + kBom + "[Count]\nNumber=3\n[S]\nK=1\n",
                .saved = {"S", "K", "2"},
                .others = {{"Count", "Number", kMissing}}},
        Rewrite{.what = "carriage return inside a header",
                .content = "[Count]\r \nNumber=3\n[S]\nK=1\n",
                .saved = {"S", "K", "2"},
                .others = {{"Count", "Number", kMissing}}},
        Rewrite{.what = "key lines before every section",
                .content = "Number=9\n[Count]\nNumber=3\n",
                .saved = {"Count", "Number", "4"},
                .others = {{"Other", "Number", kMissing}}},
        Rewrite{.what = "a second section of the name",
                .content = "[S]\nK=1\n[T]\nK=2\n[S]\nK=3\nL=4\n",
                .saved = {"S", "L", "5"},
                .others = {{"S", "K", "1"}, {"T", "K", "2"}}}),
    testsupport::NameFromWhat{});

// Shows how the meaning is kept: the bad byte goes but its line end stays. Without that empty line
// the mark would come first in the file, [Count] would become a valid header and Number would
// suddenly read 3. The new section is added at the end.
TEST(RewriteOfDamagedFile, KeepsTheByteOrderMarkInsideTheFile) {
    ScratchFolder folder;
    SettingsStore store(folder / "settings.ini");
    WriteBytes(store.File(), "\xFF\n" + kBom + "[Count]\nNumber=3\n");
    ASSERT_TRUE(store.Save("S", "K", "v"));
    EXPECT_EQ(ReadBytes(store.File()), "\n" + kBom + "[Count]\nNumber=3\n[S]\nK=v\n");
}

}  // namespace
}  // namespace settings
