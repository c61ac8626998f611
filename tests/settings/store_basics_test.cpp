#include <gtest/gtest.h>

#include "tests/support/case_names.h"

#include <cctype>

#include "settings/readings.h"
#include "settings/settings_batch.h"
#include "settings/settings_store.h"
#include "tests/settings/temp_folder.h"
#include "tests/support/write_reason.h"

namespace settings {
namespace {

using testing::NamesIn;
using testing::ReadBytes;
using testing::WriteBytes;
using testsupport::ScratchFolder;

class StoreBasics : public ::testing::Test {
protected:
    ScratchFolder folder;
    // Members are built in the order they are declared, so the folder must stay above the store
    // that takes its path from it.
    SettingsStore store{folder / "settings.ini"};
};

TEST_F(StoreBasics, EmptyStoreReadsEmptyTextsAndDefaults) {
    EXPECT_EQ(store.Read("Count", "Number"), "");
    EXPECT_EQ(store.Read("Text1", "Name"), "");
    EXPECT_EQ(store.Read("Options", "Sound", "Audio Verification"), "Audio Verification");
    // Reading alone must not bring the file into being.
    EXPECT_FALSE(std::filesystem::exists(store.File()));
}

TEST_F(StoreBasics, StoredEmptyTextIsAValueNotMissing) {
    ASSERT_TRUE(store.Save("Options", "Sound", ""));
    // The default stands in for a missing key only; a key stored with no text must win over it.
    EXPECT_EQ(store.Read("Options", "Sound", "Audio Verification"), "");
}

TEST_F(StoreBasics, SaveReplacesTheEarlierValue) {
    ASSERT_TRUE(store.Save("Highlight", "Number", "2"));
    ASSERT_TRUE(store.Save("Highlight", "Number", "0"));
    EXPECT_EQ(store.Read("Highlight", "Number"), "0");
    // The byte check shows that the old line was replaced: a second Number line could still read
    // back as 0.
    EXPECT_EQ(ReadBytes(store.File()), "[Highlight]\nNumber=0\n");
}

TEST_F(StoreBasics, SectionsAndKeysAreToldApartExactly) {
    ASSERT_TRUE(store.Save(TextSection(12), "Name", "twelve"));
    EXPECT_EQ(store.Read("Text12", "Name"), "twelve");
    // Near misses of Text12: a leading zero, a space, other letter case and a mere prefix. None
    // may match.
    for (const char* other : {"Text012", "Text 12", "text12", "TEXT12", "Text1"}) {
        EXPECT_EQ(store.Read(other, "Name", "-"), "-") << other;
    }
    EXPECT_EQ(store.Read("Text12", "name", "-"), "-");
    EXPECT_EQ(store.Read("Text12", " Name", "-"), "-");
}

TEST_F(StoreBasics, DeleteSectionRemovesAllItsKeysOnly) {
    ASSERT_TRUE(store.Save("Text1", "Name", "a"));
    ASSERT_TRUE(store.Save("Text1", "Path", "/a"));
    ASSERT_TRUE(store.Save("Text2", "Name", "b"));
    ASSERT_TRUE(store.DeleteSection("Text1"));
    EXPECT_EQ(store.Read("Text1", "Name", "-"), "-");
    EXPECT_EQ(store.Read("Text1", "Path", "-"), "-");
    EXPECT_EQ(store.Read("Text2", "Name"), "b");
    // The section's heading goes with its keys, so the file now starts at [Text2].
    EXPECT_EQ(ReadBytes(store.File()), "[Text2]\nName=b\n");
}

TEST_F(StoreBasics, DeletingAMissingSectionChangesNothing) {
    ASSERT_TRUE(store.DeleteSection("Text3"));
    // The listing must be wholly empty, so not even a lock file may appear.
    EXPECT_TRUE(NamesIn(folder.Path()).empty()) << "a delete must not create the store";

    ASSERT_TRUE(store.Save("Text1", "Name", "a"));
    const std::string before = ReadBytes(store.File());
    ASSERT_TRUE(store.DeleteSection("Text3"));
    EXPECT_EQ(ReadBytes(store.File()), before);
}

TEST_F(StoreBasics, CountWithTrailingTextReadsByEachReading) {
    ASSERT_TRUE(store.Save("Count", "Number", "3x"));
    const std::string count = store.Read("Count", "Number");
    // The store hands back the text 3x untouched; the reading decides. One takes the digits in
    // front and gives 3, the other wants a number and nothing else and gives 0.
    EXPECT_EQ(LeadingNumber16(count), 3);
    EXPECT_EQ(WholeText16(count), 0);
}

TEST_F(StoreBasics, EachCallSeesWhatIsOnDiskNow) {
    ASSERT_TRUE(store.Save("Count", "Number", "1"));
    // Changes the file behind the store's back. A store that remembered its own 1 would fail the
    // read below, or write the 1 back over the 5 when it saves Other.
    WriteBytes(store.File(), "[Count]\nNumber=5\n");
    EXPECT_EQ(store.Read("Count", "Number"), "5");
    ASSERT_TRUE(store.Save("Count", "Other", "x"));
    EXPECT_EQ(ReadBytes(store.File()), "[Count]\nNumber=5\nOther=x\n");
}

TEST_F(StoreBasics, StoresMadeOnTheSameFileShareTheirValues) {
    // Made before the save, so it can see the value only by reading the file at the time of the
    // call.
    SettingsStore other(store.File());
    ASSERT_TRUE(store.Save("Path", "Setup", "/opt/mavconf"));
    EXPECT_EQ(other.Read("Path", "Setup"), "/opt/mavconf");
}

struct BadName {
    const char* what;
    // Strings rather than C strings, so that a name can hold a NUL.
    std::string section;
    std::string key;
};

// The cases of the tables here print as their `what` text.
using testsupport::PrintTo;

class NamesTheStoreCannotHold : public ::testing::TestWithParam<BadName> {};

TEST_P(NamesTheStoreCannotHold, AreRejectedAndWriteNothing) {
    ScratchFolder folder;
    SettingsStore store(folder / "settings.ini");
    const BadName& bad = GetParam();
    const WriteResult result = store.Save(bad.section, bad.key, "v");
    EXPECT_FALSE(result);
    EXPECT_FALSE(testsupport::ReasonOf(result).empty());
    // The batch refuses the name at its own Save, without waiting for a commit; this one is
    // dropped uncommitted.
    EXPECT_FALSE(store.BeginBatch().Save(bad.section, bad.key, "v"));
    EXPECT_TRUE(NamesIn(folder.Path()).empty());
    // Reading under an impossible name is no error: it gives the default, as for a missing key.
    EXPECT_EQ(store.Read(bad.section, bad.key, "-"), "-");
}

// Several of these names would change the meaning of a line: a=b would read as key a with a value
// starting with b, and a line break would split the line. The NUL case passes its length of 3,
// because a plain literal would end at the NUL and leave the valid key a.
INSTANTIATE_TEST_SUITE_P(
    Names, NamesTheStoreCannotHold,
    ::testing::Values(BadName{"empty section", "", "k"}, BadName{"empty key", "s", ""},
                      BadName{"bracket in section", "a]b", "k"},
                      BadName{"LF in section", "a\nb", "k"}, BadName{"CR in section", "a\rb", "k"},
                      BadName{"equals in key", "s", "a=b"}, BadName{"LF in key", "s", "a\nb"},
                      BadName{"CR in key", "s", "a\r"}, BadName{"semicolon key", "s", ";k"},
                      BadName{"hash key", "s", "#k"}, BadName{"section-like key", "s", "[k]"},
                      BadName{"NUL in key", "s", std::string("a\0b", 3)},
                      BadName{"invalid UTF-8 section", "\xff", "k"}),
    testsupport::NameFromWhat{});

TEST(RejectedValues, NulAndInvalidUtf8AreRefused) {
    ScratchFolder folder;
    SettingsStore store(folder / "settings.ini");
    EXPECT_FALSE(store.Save("s", "k", std::string("a\0b", 3)));
    // The byte C3 opens a two-byte UTF-8 sequence whose second byte never comes.
    EXPECT_FALSE(store.Save("s", "k", "\xc3"));
    // An impossible name is refused here, while a possible but missing section is deleted with
    // success.
    EXPECT_FALSE(store.DeleteSection("a]b"));
    EXPECT_TRUE(NamesIn(folder.Path()).empty());
}

}  // namespace
}  // namespace settings
