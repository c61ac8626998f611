#include <gtest/gtest.h>

#include "tests/support/case_names.h"

#include <cctype>
#include <string>

#include "settings/settings_batch.h"
#include "settings/settings_store.h"
#include "tests/settings/temp_folder.h"

namespace settings {
namespace {

using testing::ReadBytes;
using testing::WriteBytes;
using testsupport::ScratchFolder;

// A file as another tool or a user might write it: byte order mark, CR LF
// line ends, comments, an unknown section, blanks after a section name,
// hand-written backslashes, and a last line without a line end.
const std::string kHandWritten =
    "\xEF\xBB\xBF; Clipmaven settings\r\n"
    "\r\n"
    "[Count]\r\n"
    "Number=2\r\n"
    "# entries follow\r\n"
    "[Text1]\r\n"
    "Name= Notes \r\n"
    "Path=C:\\Notes\\todo.txt\r\n"
    "Extra=unused\r\n"
    "\r\n"
    "[Unknown]\r\n"
    "Key=kept\r\n"
    "[Text2]  \r\n"
    "Name=Back\\\\slash\r\n"
    "Path=\\tab\\x\\\r\n"
    "Multi=a\\nb\\rc\r\n"
    "Name=second Name line is ignored";

// The folder is declared before the store because members are initialised in that order and the
// store's path is built from the folder.
class HandWrittenFile : public ::testing::Test {
protected:
    void SetUp() override { WriteBytes(store.File(), kHandWritten); }

    ScratchFolder folder;
    SettingsStore store{folder / "settings.ini"};
};

TEST_F(HandWrittenFile, ReadsAsTheLayoutSays) {
    EXPECT_EQ(store.Read("Count", "Number"), "2");
    // Blanks on both sides of the value belong to it; just the CR of the line end is dropped.
    EXPECT_EQ(store.Read("Text1", "Name"), " Notes ");
    // A backslash that starts no known escape is taken as written. Here \N and \t stay two
    // characters each, so a Windows path typed by hand comes through whole.
    EXPECT_EQ(store.Read("Text1", "Path"), "C:\\Notes\\todo.txt");
    EXPECT_EQ(store.Read("Unknown", "Key"), "kept");
    // The file has two backslashes here, which read as one. The later Name line of the same
    // section is passed over, since the first one counts.
    EXPECT_EQ(store.Read("Text2", "Name"), "Back\\slash");
    // Neither \t nor \x is an escape, and the last backslash has nothing after it, so all three
    // stay.
    EXPECT_EQ(store.Read("Text2", "Path"), "\\tab\\x\\");
    // \n and \r are the escapes that put line breaks into a value, which itself has to fit on one
    // line of the file.
    EXPECT_EQ(store.Read("Text2", "Multi"), "a\nb\rc");
    // Extra stands in Text1 and Number in Count. A key of another section must not be found here,
    // so both reads give the fallback.
    EXPECT_EQ(store.Read("Text2", "Extra", "-"), "-");
    EXPECT_EQ(store.Read("Text1", "Number", "-"), "-");
}

// Asks for all 30 pairs of 5 sections and 6 keys. Most of them are absent, so the fallback is
// compared as well as the values. The store is the yardstick: this shows that the two agree, while
// the test above checks the store's own answers.
TEST_F(HandWrittenFile, ABatchReadsItTheSameWay) {
    const auto batch = store.BeginBatch();
    for (const char* section : {"Count", "Text1", "Text2", "Unknown", "Missing"}) {
        for (const char* key : {"Number", "Name", "Path", "Extra", "Key", "Multi"}) {
            EXPECT_EQ(batch.Read(section, key, "-"), store.Read(section, key, "-"))
                << section << "/" << key;
        }
    }
}

TEST_F(HandWrittenFile, RewriteKeepsEveryLineAndPlacesNewOnes) {
    ASSERT_TRUE(store.Save("Text1", "Name", "Notes"));  // replaced in place
    // The new line goes straight after Extra=unused and before the blank line, so the gap in front
    // of [Unknown] stays where it was.
    ASSERT_TRUE(store.Save("Text1", "Hotkey", "F2"));   // after the last key of Text1
    // The file as written had no line end after its last line. Without one added, [Options] would
    // run on from that line's value and open no section.
    ASSERT_TRUE(store.Save("Options", "Sound", "x"));   // new section at the end
    // Lines that no save touched keep their own spelling: Name in Text2 still has its doubled
    // backslash and Path its single ones. Comparing the whole file also catches a save that moves
    // or drops a line elsewhere.
    EXPECT_EQ(ReadBytes(store.File()),
              "\xEF\xBB\xBF; Clipmaven settings\n"
              "\n"
              "[Count]\n"
              "Number=2\n"
              "# entries follow\n"
              "[Text1]\n"
              "Name=Notes\n"
              "Path=C:\\Notes\\todo.txt\n"
              "Extra=unused\n"
              "Hotkey=F2\n"
              "\n"
              "[Unknown]\n"
              "Key=kept\n"
              "[Text2]  \n"
              "Name=Back\\\\slash\n"
              "Path=\\tab\\x\\\n"
              "Multi=a\\nb\\rc\n"
              "Name=second Name line is ignored\n"
              "[Options]\n"
              "Sound=x\n");
    EXPECT_EQ(store.Read("Text2", "Path"), "\\tab\\x\\") << "a kept backslash must stay as written";
}

// A block runs from its header to the line before the next header, so the blank line after Extra
// goes with Text1. The comment above [Text1] belongs to the block of Count and stays, which puts
// it directly above [Unknown].
TEST_F(HandWrittenFile, DeleteSectionTakesItsWholeBlock) {
    ASSERT_TRUE(store.DeleteSection("Text1"));
    const std::string content = ReadBytes(store.File());
    // The word stands in the Name and Path lines of Text1 and nowhere else in the file, so one
    // search covers both.
    EXPECT_EQ(content.find("Notes"), std::string::npos) << content;
    EXPECT_NE(content.find("# entries follow\n[Unknown]\n"), std::string::npos) << content;
}

// Smaller files that show one reading or writing rule each.
struct LayoutRule {
    const char* what;
    std::string file;
    std::string section, key, expected_read;  // "-" stands for missing
    std::string save_value;                   // saved to section/key afterwards
    std::string after_save;
};

// The cases of the tables here print as their `what` text.
using testsupport::PrintTo;

class LayoutRules : public ::testing::TestWithParam<LayoutRule> {};

// The order matters: both reads have to come before the save, since they are about the file as
// given and the save rewrites it.
TEST_P(LayoutRules, ReadAndRewriteFollowTheRule) {
    const LayoutRule& rule = GetParam();
    ScratchFolder folder;
    SettingsStore store(folder / "settings.ini");
    WriteBytes(store.File(), rule.file);
    EXPECT_EQ(store.Read(rule.section, rule.key, "-"), rule.expected_read);
    EXPECT_EQ(store.BeginBatch().Read(rule.section, rule.key, "-"), rule.expected_read);
    ASSERT_TRUE(store.Save(rule.section, rule.key, rule.save_value));
    // The whole file is compared, so a row also fails if the right line is written but another one
    // is changed.
    EXPECT_EQ(ReadBytes(store.File()), rule.after_save);
    // The line that the save wrote must be the one that a read picks. With duplicate keys, K=3
    // replaces the first line and K=2 stays below it, so the read has to give 3.
    EXPECT_EQ(store.Read(rule.section, rule.key, "-"), rule.save_value);
}

// Where expected_read is "-", after_save shows where a new line goes. With duplicate sections, K
// stands in the second [S], so it reads as missing and is saved into the first, after A=1. The
// keys "K " and " K" differ from K, so K=3 is added below them. A broken header such as "[T" is an
// ordinary line of the section before it, so saving to T opens a new [T] at the end of the file.
INSTANTIATE_TEST_SUITE_P(
    Rules, LayoutRules,
    ::testing::Values(LayoutRule{.what = "first of duplicate keys counts",
                                 .file = "[S]\nK=1\nK=2\n",
                                 .section = "S",
                                 .key = "K",
                                 .expected_read = "1",
                                 .save_value = "3",
                                 .after_save = "[S]\nK=3\nK=2\n"},
                      LayoutRule{.what = "first of duplicate sections counts",
                                 .file = "[S]\nA=1\n[T]\n[S]\nK=2\n",
                                 .section = "S",
                                 .key = "K",
                                 .expected_read = "-",
                                 .save_value = "3",
                                 .after_save = "[S]\nA=1\nK=3\n[T]\n[S]\nK=2\n"},
                      LayoutRule{.what = "keys before any section belong to none",
                                 .file = "K=1\n[S]\n",
                                 .section = "S",
                                 .key = "K",
                                 .expected_read = "-",
                                 .save_value = "2",
                                 .after_save = "K=1\n[S]\nK=2\n"},
                      LayoutRule{.what = "new key goes after the last key line",
                                 .file = "[S]\nA=1\n; note\n\n[T]\n",
                                 .section = "S",
                                 .key = "K",
                                 .expected_read = "-",
                                 .save_value = "2",
                                 .after_save = "[S]\nA=1\nK=2\n; note\n\n[T]\n"},
                      LayoutRule{.what = "new key in a section without keys follows its header",
                                 .file = "[S]\n; note\n",
                                 .section = "S",
                                 .key = "K",
                                 .expected_read = "-",
                                 .save_value = "2",
                                 .after_save = "[S]\nK=2\n; note\n"},
                      LayoutRule{.what = "blanks around the key are part of it",
                                 .file = "[S]\nK =1\n K=2\n",
                                 .section = "S",
                                 .key = "K",
                                 .expected_read = "-",
                                 .save_value = "3",
                                 .after_save = "[S]\nK =1\n K=2\nK=3\n"},
                      LayoutRule{.what = "a broken header opens no section",
                                 .file = "[S]\nA=1\n[T\nK=2\n",
                                 .section = "T",
                                 .key = "K",
                                 .expected_read = "-",
                                 .save_value = "3",
                                 .after_save = "[S]\nA=1\n[T\nK=2\n[T]\nK=3\n"},
                      LayoutRule{.what = "text after the closing bracket breaks the header",
                                 .file = "[T] x\nK=2\n",
                                 .section = "T",
                                 .key = "K",
                                 .expected_read = "-",
                                 .save_value = "3",
                                 .after_save = "[T] x\nK=2\n[T]\nK=3\n"},
                      LayoutRule{.what = "indented comment marker is no comment",
                                 .file = "[S]\n ;K=1\n",
                                 .section = "S",
                                 .key = " ;K",
                                 .expected_read = "1",
                                 .save_value = "2",
                                 .after_save = "[S]\n ;K=2\n"},
                      LayoutRule{.what = "line without line end",
                                 .file = "[S]\nK=1",
                                 .section = "S",
                                 .key = "K",
                                 .expected_read = "1",
                                 .save_value = "2",
                                 .after_save = "[S]\nK=2\n"},
                      LayoutRule{.what = "lone CR stays in the value",
                                 .file = "[S]\nK=a\rb\n",
                                 .section = "S",
                                 .key = "K",
                                 .expected_read = "a\rb",
                                 .save_value = "c",
                                 .after_save = "[S]\nK=c\n"},
                      LayoutRule{.what = "CR before LF is the line end",
                                 .file = "[S]\r\nK=a\r\n",
                                 .section = "S",
                                 .key = "K",
                                 .expected_read = "a",
                                 .save_value = "a",
                                 .after_save = "[S]\nK=a\n"},
                      LayoutRule{.what = "byte order mark only at the start",
                                 .file = "\xEF\xBB\xBF[S]\nK=1\n",
                                 .section = "S",
                                 .key = "K",
                                 .expected_read = "1",
                                 .save_value = "2",
                                 .after_save = "\xEF\xBB\xBF[S]\nK=2\n"}),
    testsupport::NameFromWhat{});

// A read looks at the first [S] alone, but a deletion has to take both. If just the first went,
// the second would come into force and A would read as 3 instead of missing.
TEST(DuplicateSections, DeleteSectionRemovesEveryOneOfThem) {
    ScratchFolder folder;
    SettingsStore store(folder / "settings.ini");
    WriteBytes(store.File(), "[S]\nA=1\n[T]\nB=2\n[S]\nA=3\n");
    ASSERT_TRUE(store.DeleteSection("S"));
    EXPECT_EQ(ReadBytes(store.File()), "[T]\nB=2\n");
    EXPECT_EQ(store.Read("S", "A", "-"), "-");
}

}  // namespace
}  // namespace settings
