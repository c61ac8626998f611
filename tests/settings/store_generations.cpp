#include "tests/settings/store_generations.h"

#include <string_view>

#include "settings/readings.h"
#include "settings/settings_batch.h"

namespace settings::testing {
namespace {

// Written without "literal" + temporary string, about which GCC 12 at -O3
// warns falsely (-Wrestrict).
std::string GenerationTag(int generation) {
    std::string tag = "g";
    tag += Decimal(generation);
    return tag;
}

}  // namespace

std::string FileOfGeneration(int generation) {
    std::string content;
    const std::string tag = GenerationTag(generation);
    for (int n = 1; n <= kGenerationEntries; ++n) {
        content += '[';
        // Four backslashes here are two on disk, the escaped form of the single one that
        // CommitGeneration saves: for generation 7, entry 3 has the value /g7/path\3 and the line
        // Path=/g7/path\\3.
        content += TextSection(n) + "]\nName=" + tag + " name " + Decimal(n) + "\nPath=/" + tag +
                   "/path\\\\" + Decimal(n) + "\n";
    }
    return content;
}

WriteResult CommitGeneration(SettingsStore& store, int generation) {
    auto batch = store.BeginBatch();
    const std::string tag = GenerationTag(generation);
    for (int n = 1; n <= kGenerationEntries; ++n) {
        WriteResult saved = batch.Save(TextSection(n), "Name", tag + " name " + Decimal(n));
        if (saved) {
            saved = batch.Save(TextSection(n), "Path", "/" + tag + "/path\\" + Decimal(n));
        }
        if (!saved) {
            return saved;
        }
    }
    return batch.Commit();
}

int GenerationOnDisk(const std::string& content) {
    const std::string_view head = "[Text1]\nName=g";
    if (!content.starts_with(head))
        return -1;
    // The first space ends the number: a file starting with Name=g12 name 1 gives 12.
    const int generation =
        WholeText32(content.substr(head.size(), content.find(' ') - head.size()));
    // The number alone proves little, since a torn file can begin correctly and break off later;
    // only equality of the whole text counts.
    return content == FileOfGeneration(generation) ? generation : -1;
}

}  // namespace settings::testing
