/*
 * Saves values that a line-based settings file could easily mangle and checks that they come back
 * unchanged. Each table row goes through three tests: by way of the store, by way of a batch, and
 * as the raw bytes of the file. The last test fixes the exact escaped form.
 */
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
using testsupport::ScratchFolder;

struct AwkwardValue {
    const char* what;
    std::string value;
};

// The cases of the tables here print as their `what` text.
using testsupport::PrintTo;

class AwkwardValues : public ::testing::TestWithParam<AwkwardValue> {
protected:
    // Must stay above the store, whose path is built from it; being destroyed in reverse order,
    // the folder also outlives the store.
    ScratchFolder folder;
    SettingsStore store{folder / "settings.ini"};
};

TEST_P(AwkwardValues, RoundTripByteForByte) {
    const std::string& value = GetParam().value;
    ASSERT_TRUE(store.Save("Text1", "Path", value));
    ASSERT_TRUE(store.Save("Text1", "Name", "after"));
    // The default tells a lost key from a stored empty value, which must read as "" and not as
    // "missing".
    EXPECT_EQ(store.Read("Text1", "Path", "missing"), value);
    EXPECT_EQ(store.Read("Text1", "Name"), "after") << "the value spilled into the next line";
    EXPECT_EQ(store.BeginBatch().Read("Text1", "Path", "missing"), value);
}

TEST_P(AwkwardValues, RoundTripThroughABatch) {
    const std::string& value = GetParam().value;
    auto batch = store.BeginBatch();
    ASSERT_TRUE(batch.Save("Text1", "Path", value));
    // Read before the commit, so the batch has to give back its own pending value.
    EXPECT_EQ(batch.Read("Text1", "Path", "missing"), value);
    ASSERT_TRUE(batch.Commit());
    EXPECT_EQ(store.Read("Text1", "Path", "missing"), value);
}

TEST_P(AwkwardValues, WrittenAsOneLine) {
    ASSERT_TRUE(store.Save("S", "K", GetParam().value));
    const std::string content = ReadBytes(store.File());
    ASSERT_TRUE(content.starts_with("[S]\nK=")) << content;
    // Offset 6 is the first byte after "[S]\nK=", so the header's own line break is skipped. The
    // next break must be the file's last byte; for an empty value both are 6.
    EXPECT_EQ(content.find_first_of("\r\n", 6), content.size() - 1) << content;
}

// Some rows are pairs that must stay apart, such as a real LF and the two characters backslash and
// n.
INSTANTIATE_TEST_SUITE_P(
    Values, AwkwardValues,
    ::testing::Values(
        AwkwardValue{"empty", ""}, AwkwardValue{"blanks at both ends", "  two sides \t "},
        AwkwardValue{"only blanks", "   "}, AwkwardValue{"equals", "a=b=c"},
        AwkwardValue{"leading equals", "=x"}, AwkwardValue{"brackets", "[Text2]"},
        AwkwardValue{"closing bracket", "]"}, AwkwardValue{"semicolon", "; not a comment"},
        AwkwardValue{"hash", "# not a comment"}, AwkwardValue{"bar", "a|b|"},
        AwkwardValue{"backslashes", "C:\\Notes\\a.txt"},
        AwkwardValue{"trailing backslash", "dir\\"}, AwkwardValue{"only a backslash", "\\"},
        AwkwardValue{"double backslash", "\\\\"}, AwkwardValue{"backslash n literal", "\\n"},
        AwkwardValue{"backslash r literal", "\\r"}, AwkwardValue{"backslash then LF", "\\\n"},
        AwkwardValue{"LF", "one\ntwo"}, AwkwardValue{"CR", "one\rtwo"},
        AwkwardValue{"CRLF", "one\r\ntwo"}, AwkwardValue{"trailing CR", "end\r"},
        AwkwardValue{"trailing LF", "end\n"}, AwkwardValue{"only line breaks", "\n\r\n\r"},
        AwkwardValue{"non-ASCII", "Grüße – 日本語 🙂"},
        AwkwardValue{"byte order mark", "\xEF\xBB\xBFx"},
        AwkwardValue{"long", std::string(100000, 'x') + "\\end"}),
    testsupport::NameFromWhat{});

TEST(ValueEscapes, WriterEscapesBackslashAndLineBreaks) {
    ScratchFolder folder;
    SettingsStore store(folder / "settings.ini");
    // The value holds a backslash, an LF, a CR and a literal backslash-n. Doubling each backslash
    // keeps that last one distinct from an escaped line break, and the blanks at both ends stay.
    ASSERT_TRUE(store.Save("S", "K", " a\\b\nc\rd\\n "));
    EXPECT_EQ(ReadBytes(store.File()), "[S]\nK= a\\\\b\\nc\\rd\\\\n \n");
}

}  // namespace
}  // namespace settings
