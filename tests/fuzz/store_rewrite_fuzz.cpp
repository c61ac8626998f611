// The store's promise under any file content: a Save or DeleteSection that
// reports success changes what it was asked to change and nothing else, and
// the store's two readers (the one-pass lookup behind Read and the parsed
// document behind batches) agree on every file, before and after.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "settings/ini_document.h"
#include "settings/ini_lookup.h"
#include "settings/settings_batch.h"
#include "settings/settings_store.h"
#include "settings/store_names.h"
#include "settings/value_escaping.h"
#include "tests/fuzz/fuzz_case.h"
#include "tests/fuzz/scratch_folder.h"

namespace settings::fuzz {
namespace {

// No stored value can stand for this: values are UTF-8 text.
const std::string kMissing = "\xFF<missing>";
// Enough names to reach every line of the inputs the fuzzer makes.
constexpr std::size_t kMaxNames = 24;

struct Probe {
    std::string section;
    std::string key;
};

std::string Escaped(std::string_view bytes) {
    std::string shown;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\n') {
            shown += "\\n\n";
        } else if (byte < 0x20 || byte >= 0x7F || byte == '\\') {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02X", byte);
            shown += code;
        } else {
            shown += c;
        }
    }
    return shown;
}

[[noreturn]] void Violation(const std::string& what, const FuzzCase& fuzz_case,
                            const std::optional<std::string>& after) {
    const Change& change = fuzz_case.change;
    std::fprintf(stderr, "VIOLATION: %s\n%s [%s] %s=%s\n--- before ---\n%s\n--- after ---\n%s\n",
                 what.c_str(), change.kind == Change::Kind::kSave ? "Save" : "DeleteSection",
                 Escaped(change.section).c_str(), Escaped(change.key).c_str(),
                 Escaped(change.value).c_str(),
                 fuzz_case.file ? Escaped(*fuzz_case.file).c_str() : "(no file)",
                 after ? Escaped(*after).c_str() : "(no file)");
    std::abort();
}

std::vector<std::string> ValidNames(std::vector<std::string> names, const std::string& extra,
                                    std::optional<std::string> (*problem)(std::string_view)) {
    names.push_back(extra);
    std::vector<std::string> valid;
    for (std::string& name : names) {
        if (!problem(name) && valid.size() < kMaxNames) {
            valid.push_back(std::move(name));
        }
    }
    return valid;
}

std::vector<Probe> ProbesFor(const FuzzCase& fuzz_case) {
    const NamesInFile names = NamesIn(fuzz_case.file.value_or(""));
    const Change& change = fuzz_case.change;
    std::vector<Probe> probes;
    for (const auto& section : ValidNames(names.sections, change.section, ProblemWithSectionName)) {
        for (const auto& key : ValidNames(names.keys, change.key, ProblemWithKeyName)) {
            probes.push_back({section, key});
        }
    }
    return probes;
}

// What SettingsStore::Read gives for a file of this content.
std::string LookUp(std::string_view content, const Probe& probe) {
    const auto written = ini::FindWrittenValue(content, probe.section, probe.key);
    return written ? ini::UnescapeValue(*written) : kMissing;
}

// Every probe read both ways; the two readers must agree.
std::vector<std::string> ReadEach(const std::optional<std::string>& file,
                                  const std::vector<Probe>& probes, const FuzzCase& fuzz_case,
                                  const std::optional<std::string>& after) {
    const std::string content = file.value_or("");
    const ini::Document document = ini::Document::Parse(content);
    std::vector<std::string> values;
    for (const Probe& probe : probes) {
        std::string looked_up = LookUp(content, probe);
        if (looked_up != document.Find(probe.section, probe.key).value_or(kMissing)) {
            Violation(
                "the readers disagree on [" + Escaped(probe.section) + "] " + Escaped(probe.key),
                fuzz_case, after);
        }
        values.push_back(std::move(looked_up));
    }
    return values;
}

std::string Expected(const Change& change, const Probe& probe, const std::string& before) {
    if (probe.section != change.section) {
        return before;
    }
    if (change.kind == Change::Kind::kDeleteSection) {
        return kMissing;
    }
    return probe.key == change.key ? change.value : before;
}

void CheckSucceeded(SettingsStore& store, const FuzzCase& fuzz_case,
                    const std::vector<Probe>& probes, const std::vector<std::string>& before,
                    const std::optional<std::string>& after) {
    const Change& change = fuzz_case.change;
    const std::vector<std::string> now = ReadEach(after, probes, fuzz_case, after);
    for (std::size_t i = 0; i < probes.size(); ++i) {
        if (now[i] != Expected(change, probes[i], before[i])) {
            Violation("[" + Escaped(probes[i].section) + "] " + Escaped(probes[i].key) + " reads " +
                          Escaped(now[i]) + ", was " + Escaped(before[i]),
                      fuzz_case, after);
        }
    }
    if (change.kind == Change::Kind::kSave &&
        (store.Read(change.section, change.key, kMissing) != change.value ||
         store.BeginBatch().Read(change.section, change.key, kMissing) != change.value)) {
        Violation("the saved value does not read back", fuzz_case, after);
    }
    if (!fuzz_case.file && change.kind == Change::Kind::kDeleteSection && after) {
        Violation("a delete brought the store into being", fuzz_case, after);
    }
    if (after && ini::Document::Parse(*after).Damaged()) {
        Violation("the rewritten file holds lines that are not text", fuzz_case, after);
    }
}

void CheckRepeatChangesNothing(SettingsStore& store, const FuzzCase& fuzz_case,
                               const std::optional<std::string>& after) {
    const Change& change = fuzz_case.change;
    const WriteResult again = change.kind == Change::Kind::kSave
                                  ? store.Save(change.section, change.key, change.value)
                                  : store.DeleteSection(change.section);
    if (!again || ReadFile(store.File()) != after) {
        Violation("the same change made again rewrote the file: " + again.reason, fuzz_case, after);
    }
}

void Run(const FuzzCase& fuzz_case) {
    SettingsStore store(PrepareScratchFolder(fuzz_case.file));
    const std::vector<Probe> probes = ProbesFor(fuzz_case);
    const std::vector<std::string> before =
        ReadEach(fuzz_case.file, probes, fuzz_case, fuzz_case.file);

    const Change& change = fuzz_case.change;
    const WriteResult result = change.kind == Change::Kind::kSave
                                   ? store.Save(change.section, change.key, change.value)
                                   : store.DeleteSection(change.section);
    const std::optional<std::string> after = ReadFile(store.File());
    if (!result) {
        if (!ProblemWithChange(change)) {
            Violation("a valid change failed: " + result.reason, fuzz_case, after);
        }
        if (after != fuzz_case.file) {
            Violation("a refused change touched the file", fuzz_case, after);
        }
        return;
    }
    CheckSucceeded(store, fuzz_case, probes, before, after);
    CheckRepeatChangesNothing(store, fuzz_case, after);
}

}  // namespace
}  // namespace settings::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    settings::fuzz::Run(settings::fuzz::DecodeFuzzCase(std::span(data, size)));
    return 0;
}
