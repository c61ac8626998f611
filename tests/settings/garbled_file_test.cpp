/*
 * Writes broken, odd or very large content straight to a settings file and checks what the store
 * reads from it, what a save leaves on disk and when a copy of the old file is put aside. The rows
 * of one table drive two tests, one that probes a single value and one that saves over the file,
 * each with its own scratch folder. Two further tests put a directory or a FIFO where the file
 * belongs. The FIFO needs mkfifo, so that test and its header are left out on Windows.
 */
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <gtest/gtest.h>

#include "tests/support/case_names.h"

#include <cctype>
#include <string>
#include <vector>

#include "settings/settings_batch.h"
#include "settings/settings_store.h"
#include "tests/settings/temp_folder.h"

namespace settings {
namespace {

using testing::NamesIn;
using testing::ReadBytes;
using testing::WriteBytes;
using testsupport::ScratchFolder;

// Takes ints because a value such as 0xff does not fit a signed char and would be rejected in
// braces as narrowing. Appending byte by byte also keeps a 0x00, where a plain string literal
// would end at it.
std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (int v : values)
        bytes += static_cast<char>(v);
    return bytes;
}

// One row of the table. The content goes to the file byte for byte, one read is probed, and the
// file is compared again after one save.
struct GarbledFile {
    const char* what;
    std::string content;
    // The tests pass "-" as the default of the read, so a row whose stored value really were "-"
    // could not be told from a missing one.
    std::string probe_section, probe_key, expected;  // "-" stands for missing
    bool damaged;            // holds bytes that are not UTF-8 text, so a copy is kept
    // Compared byte for byte, so line ends and the place of the new section count too: the content
    // "\n\r\n\n" must come out as three plain "\n" before [Probe].
    std::string after_save;  // the file after saving Probe/K=v
};

// The cases of the tables here print as their `what` text.
using testsupport::PrintTo;

// Finds copies by the start of their name alone; what follows "corrupt-" is left open, so the
// tests do not depend on it.
std::vector<std::string> DamagedCopiesIn(const std::filesystem::path& folder) {
    std::vector<std::string> copies;
    for (const auto& name : NamesIn(folder)) {
        if (name.starts_with("settings.ini.corrupt-"))
            copies.push_back(name);
    }
    return copies;
}

// 4 << 20 is 4,194,304, so this is one line of 4 MiB. The rows that use it expect it back whole,
// both as a line without "=" and as a value.
const std::string kHugeLine(4 << 20, 'x');

class GarbledFiles : public ::testing::TestWithParam<GarbledFile> {
protected:
    // Runs after the members are built, so the store already exists when its file appears. A store
    // that read the file once in its constructor would fail the rows that expect a value.
    void SetUp() override { WriteBytes(store.File(), GetParam().content); }

    // Must stay above the store, whose path is made from it; members are built in this order and
    // destroyed in the reverse one.
    ScratchFolder folder;
    SettingsStore store{folder / "settings.ini"};
};

// Asks for the same value directly and through a batch, since both ways must give the same answer
// on a garbled file.
TEST_P(GarbledFiles, ReadWhatCanBeReadAndNothingElse) {
    const GarbledFile& garbled = GetParam();
    EXPECT_EQ(store.Read(garbled.probe_section, garbled.probe_key, "-"), garbled.expected);
    EXPECT_EQ(store.BeginBatch().Read(garbled.probe_section, garbled.probe_key, "-"),
              garbled.expected);
    // No row has a [Count] section, and a read without a default gives empty text for what is
    // missing.
    EXPECT_EQ(store.Read("Count", "Number"), "");
}

// The save must go through even on a damaged file. Lines that are not valid text are dropped from
// the rewritten file, and the copy is the one place that still holds them.
TEST_P(GarbledFiles, SaveKeepsACopyOfADamagedFileAndTheLinesItCan) {
    const GarbledFile& garbled = GetParam();
    ASSERT_TRUE(store.Save("Probe", "K", "v"));
    EXPECT_EQ(ReadBytes(store.File()), garbled.after_save);
    EXPECT_EQ(store.Read("Probe", "K"), "v");

    const auto copies = DamagedCopiesIn(folder.Path());
    // An ASSERT, because copies[0] below needs the entry to exist. An undamaged file must not be
    // copied at all.
    ASSERT_EQ(copies.size(), garbled.damaged ? 1u : 0u);
    if (garbled.damaged) {
        // The copy holds the content from before the save, including the bytes that the rewritten
        // file has lost.
        EXPECT_EQ(ReadBytes(folder / copies[0]), garbled.content);
    }
    // A different value, so the second save has something to change in the file that the first one
    // wrote.
    ASSERT_TRUE(store.Save("Probe", "K", "w"));
    EXPECT_EQ(DamagedCopiesIn(folder.Path()).size(), copies.size())
        << "the rewritten file must not count as damaged again";
}

// A line with a NUL or invalid UTF-8 is dropped whole and marks the file as damaged; a malformed
// line of valid text stays as it is. In "invalid UTF-8 header" the line [T\xff] goes, so K=2 below
// it counts as part of S. A new key goes after the last key=value line of its section: after L=1
// in "key without equals", but right below the header in "truncated line", ahead of Na. A missing
// last line end is added, and a byte order mark stays in front without counting as damage.
INSTANTIATE_TEST_SUITE_P(
    Files, GarbledFiles,
    ::testing::Values(GarbledFile{.what = "empty",
                                  .content = "",
                                  .probe_section = "S",
                                  .probe_key = "K",
                                  .expected = "-",
                                  .damaged = false,
                                  .after_save = "[Probe]\nK=v\n"},
                      GarbledFile{.what = "only line ends",
                                  .content = "\n\r\n\n",
                                  .probe_section = "S",
                                  .probe_key = "K",
                                  .expected = "-",
                                  .damaged = false,
                                  .after_save = "\n\n\n[Probe]\nK=v\n"},
                      GarbledFile{.what = "binary junk",
                                  .content = Bytes({0x00, 0x01, 0xff, 0xfe, '\n', 0x80, '[', 'S',
                                                    ']', '\n', 'K', '=', 0xc0, 0xaf, '\n'}),
                                  .probe_section = "S",
                                  .probe_key = "K",
                                  .expected = "-",
                                  .damaged = true,
                                  .after_save = "[Probe]\nK=v\n"},
                      GarbledFile{.what = "NUL in a value",
                                  .content = std::string("[S]\nK=a\0b\nL=1\n", 14),
                                  .probe_section = "S",
                                  .probe_key = "L",
                                  .expected = "1",
                                  .damaged = true,
                                  .after_save = "[S]\nL=1\n[Probe]\nK=v\n"},
                      GarbledFile{.what = "NUL value is not read",
                                  .content = std::string("[S]\nK=a\0b\nK=2\n", 14),
                                  .probe_section = "S",
                                  .probe_key = "K",
                                  .expected = "2",
                                  .damaged = true,
                                  .after_save = "[S]\nK=2\n[Probe]\nK=v\n"},
                      GarbledFile{.what = "invalid UTF-8 header",
                                  .content = "[S]\nA=1\n[T\xff]\nK=2\n",
                                  .probe_section = "S",
                                  .probe_key = "K",
                                  .expected = "2",
                                  .damaged = true,
                                  .after_save = "[S]\nA=1\nK=2\n[Probe]\nK=v\n"},
                      GarbledFile{.what = "truncated UTF-8 sequence",
                                  .content = "[S]\nK=caf\xc3",
                                  .probe_section = "S",
                                  .probe_key = "K",
                                  .expected = "-",
                                  .damaged = true,
                                  .after_save = "[S]\n[Probe]\nK=v\n"},
                      GarbledFile{.what = "truncated line",
                                  .content = "[S]\nK=1\n[Probe]\nNa",
                                  .probe_section = "Probe",
                                  .probe_key = "Na",
                                  .expected = "-",
                                  .damaged = false,
                                  .after_save = "[S]\nK=1\n[Probe]\nK=v\nNa\n"},
                      GarbledFile{.what = "only an opening bracket",
                                  .content = "[",
                                  .probe_section = "S",
                                  .probe_key = "K",
                                  .expected = "-",
                                  .damaged = false,
                                  .after_save = "[\n[Probe]\nK=v\n"},
                      GarbledFile{.what = "missing closing bracket",
                                  .content = "[Probe\nK=1\n",
                                  .probe_section = "Probe",
                                  .probe_key = "K",
                                  .expected = "-",
                                  .damaged = false,
                                  .after_save = "[Probe\nK=1\n[Probe]\nK=v\n"},
                      GarbledFile{.what = "key without equals",
                                  .content = "[Probe]\nK\nL=1\n",
                                  .probe_section = "Probe",
                                  .probe_key = "K",
                                  .expected = "-",
                                  .damaged = false,
                                  .after_save = "[Probe]\nK\nL=1\nK=v\n"},
                      GarbledFile{.what = "huge line",
                                  .content = kHugeLine + "\n[S]\nK=1\n",
                                  .probe_section = "S",
                                  .probe_key = "K",
                                  .expected = "1",
                                  .damaged = false,
                                  .after_save = kHugeLine + "\n[S]\nK=1\n[Probe]\nK=v\n"},
                      GarbledFile{.what = "huge value",
                                  .content = "[S]\nK=" + kHugeLine + "\n",
                                  .probe_section = "S",
                                  .probe_key = "K",
                                  .expected = kHugeLine,
                                  .damaged = false,
                                  .after_save = "[S]\nK=" + kHugeLine + "\n[Probe]\nK=v\n"},
                      GarbledFile{.what = "byte order mark alone",
                                  .content = "\xEF\xBB\xBF",
                                  .probe_section = "S",
                                  .probe_key = "K",
                                  .expected = "-",
                                  .damaged = false,
                                  .after_save = "\xEF\xBB\xBF[Probe]\nK=v\n"}),
    testsupport::NameFromWhat{});

// Something that exists but cannot be read as a file gives the default, or empty text without one,
// just as an absent file does.
TEST(UnreadableStore, ADirectoryInThePlaceOfTheFileReadsAsMissing) {
    ScratchFolder folder;
    std::filesystem::create_directory(folder / "settings.ini");
    const SettingsStore store(folder / "settings.ini");
    EXPECT_EQ(store.Read("Options", "Sound", "Audio Verification"), "Audio Verification");
    EXPECT_EQ(store.Read("Count", "Number"), "");
}

#ifndef _WIN32
// Opening a FIFO for reading normally blocks until a writer turns up, and none does here. A store
// that opened the path without a check or a non-blocking flag would hang in the Read.
TEST(UnreadableStore, AFifoInThePlaceOfTheFileNeitherBlocksNorIsWritten) {
    ScratchFolder folder;
    ASSERT_EQ(::mkfifo((folder / "settings.ini").c_str(), 0600), 0);
    SettingsStore store(folder / "settings.ini");
    EXPECT_EQ(store.Read("Count", "Number", "none"), "none");
    EXPECT_FALSE(store.Save("Count", "Number", "1"));
    // A save that renamed a new file over the path would leave a regular file here, even if it
    // then reported failure.
    EXPECT_TRUE(std::filesystem::is_fifo(store.File()));
}
#endif

}  // namespace
}  // namespace settings
