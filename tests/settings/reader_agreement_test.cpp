// A Read through the store scans the file in one pass; a batch reads the
// parsed document and a snapshot its index of sections. All must follow the
// same rules on any file.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "settings/settings_batch.h"
#include "settings/settings_store.h"
#include "settings/store_snapshot.h"
#include "tests/settings/temp_folder.h"

namespace settings {
namespace {

using testing::WriteBytes;
using testsupport::ScratchFolder;

// Lines close to the edges of the format: headers with text or blanks after them, brackets inside
// brackets, blanks around keys, escapes, stray carriage returns, invalid UTF-8, a NUL and a byte
// order mark in mid-file. None has an expected reading, as only agreement between the readers is
// tested. The piece with the NUL is given its length, 3, or the string would end before it.
const std::vector<std::string> kLinePieces = {"[A]",
                                              "[B]",
                                              "[A]  ",
                                              "[A] x",
                                              "[A",
                                              "[]",
                                              "[[A]]",
                                              "[A\xff]",
                                              "[B]\t",
                                              "K=1",
                                              "K=2",
                                              "K= 3 ",
                                              "K",
                                              "K =4",
                                              " K=5",
                                              "L=\\\\6\\n",
                                              "=7",
                                              "K=\xc3",
                                              std::string("K=\0", 3),
                                              "; K=8",
                                              "# [A]",
                                              "",
                                              "  ",
                                              "\xEF\xBB\xBF[A]",
                                              "K=9\r",
                                              "[A]\r",
                                              "KK=10",
                                              "K=11=12",
                                              "K=[B]",
                                              "x[A]"};

// Joins 0 to 12 pieces picked at random. About one file in four starts with a byte order mark, and
// about one line in three ends in "\r\n".
std::string RandomFile(std::mt19937& random) {
    std::uniform_int_distribution<std::size_t> piece(0, kLinePieces.size() - 1);
    std::uniform_int_distribution<int> lines(0, 12);
    std::string content = random() % 4 == 0 ? "\xEF\xBB\xBF" : "";
    for (int n = lines(random); n > 0; --n) {
        content += kLinePieces[piece(random)];
        content += random() % 3 == 0 ? "\r\n" : "\n";
    }
    // Takes off one byte only. "K=1\r\n" becomes "K=1\r", so a lone carriage return at the end is
    // tried too, and a file that is just a byte order mark is cut to its first two bytes, which
    // are not valid UTF-8.
    if (random() % 2 == 0 && !content.empty()) {
        content.pop_back();  // no line end after the last line
    }
    return content;
}

TEST(ReaderAgreement, StoreBatchAndSnapshotReadEveryFileAlike) {
    ScratchFolder folder;
    SettingsStore store(folder / "settings.ini");
    // A fixed seed, so a failure comes back on the next run. Another standard library may still
    // build other files, since it is free to map the numbers to ranges in its own way.
    std::mt19937 random(20240101);
    for (int round = 0; round < 400; ++round) {
        const std::string content = RandomFile(random);
        WriteBytes(store.File(), content);
        // The batch and both snapshots are made anew after each write, so that all of them see
        // this round's content.
        const auto batch = store.BeginBatch();
        const StoreSnapshot snapshot(store);
        // A snapshot answers its first reads as the store does and then from
        // its index of sections, which reading numbered sections makes at once.
        const StoreSnapshot indexed(store);
        // Called only for its effect on the index; the value it returns does not matter.
        indexed.ReadNumbered("A", 1, "K");
        // "[A]" and "A\xff" are the names that headers such as [[A]] and [A\xff] would give if
        // they were accepted, and " K" and "K " show whether blanks around a key are treated
        // alike.
        for (const char* section : {"A", "B", "[A]", "A\xff"}) {
            for (const char* key : {"K", "L", "KK", " K", "K "}) {
                // The direct read is the yardstick for the other three. With 4 sections and 5 keys
                // that makes 20 reads and 60 comparisons for each file, and the first mismatch
                // ends the test and prints the file.
                const std::string direct = store.Read(section, key, "<missing>");
                ASSERT_EQ(direct, batch.Read(section, key, "<missing>"))
                    << "section " << section << ", key '" << key << "' in:\n"
                    << content;
                ASSERT_EQ(direct, snapshot.Read(section, key, "<missing>"))
                    << "section " << section << ", key '" << key << "' in:\n"
                    << content;
                ASSERT_EQ(direct, indexed.Read(section, key, "<missing>"))
                    << "indexed: section " << section << ", key '" << key << "' in:\n"
                    << content;
            }
        }
    }
}

}  // namespace
}  // namespace settings
