// The store's promise under any file content: a Save, a DeleteSection or a
// batch's Commit that reports success changes what it was asked to change and
// nothing else, and the store's three readers (the one-pass lookup behind
// Read, the section index behind snapshots and the parsed document behind
// batches and rewrites) agree on every file, before and after.

#include <algorithm>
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
#include "settings/ini_sections.h"
#include "settings/settings_batch.h"
#include "settings/settings_store.h"
#include "settings/store_names.h"
#include "settings/value_escaping.h"
#include "tests/fuzz/fuzz_case.h"
#include "tests/fuzz/scratch_folder.h"
#include "tests/support/write_reason.h"

namespace settings::fuzz {
namespace {

// No stored value can stand for this: values are UTF-8 text.
const std::string kMissing = "\xFF<missing>";
// Enough names to reach every line of the inputs the fuzzer makes.
constexpr std::size_t kMaxNames = 24;

// One section and key to read. The index of a probe in its vector ties it to before[i] and now[i],
// so the vector must not be reordered between the readings.
struct Probe {
    std::string section;
    std::string key;
};

// Turns raw bytes into printable ASCII for the report. The backslash is itself written as a code,
// so a literal \x41 in the file cannot be taken for an escaped byte.
std::string Escaped(std::string_view bytes) {
    std::string shown;
    for (const char c : bytes) {
        // Without the cast, a plain char that is signed would make 0xE9 negative, and %02X would
        // print it widened to FFFFFFE9.
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\n') {
            // Shows the newline as \n and then really breaks the line, so that the report keeps
            // the layout of the file.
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

std::string Describe(const Change& change) {
    if (change.kind == Change::Kind::kDeleteSection) {
        return "DeleteSection [" + Escaped(change.section) + "]";
    }
    return "Save [" + Escaped(change.section) + "] " + Escaped(change.key) + "=" +
           Escaped(change.value);
}

// Prints the whole case and aborts, which libFuzzer records as a crash together with the input. It
// does not return, so callers need no path for going on after a broken promise.
[[noreturn]] void Violation(const std::string& what, const FuzzCase& fuzz_case,
                            const std::optional<std::string>& after) {
    std::string changes;
    for (const Change& change : fuzz_case.changes) {
        changes += Describe(change) + "\n";
    }
    // The temporaries made by Escaped live until the end of this full expression, so their c_str()
    // pointers stay valid while fprintf reads them.
    std::fprintf(stderr, "VIOLATION: %s\n%s--- before ---\n%s\n--- after ---\n%s\n", what.c_str(),
                 changes.c_str(), fuzz_case.file ? Escaped(*fuzz_case.file).c_str() : "(no file)",
                 after ? Escaped(*after).c_str() : "(no file)");
    std::abort();
}

// The names that the store accepts, the last ones (those of the changes) first.
std::vector<std::string> ValidNames(const std::vector<std::string>& names,
                                    StorableCheck (*check)(std::string_view)) {
    // Walking backwards keeps the names of the changes when the cap cuts the list, since ProbesFor
    // appends them last. A repeated name keeps only the place of its last occurrence: a, b, a
    // gives a, b.
    std::vector<std::string> valid;
    for (auto name = names.rbegin(); name != names.rend() && valid.size() < kMaxNames; ++name) {
        if (check(*name) && std::find(valid.begin(), valid.end(), *name) == valid.end()) {
            valid.push_back(*name);
        }
    }
    return valid;
}

// Pairs each valid section with each valid key, whether or not the two ever occur together, so
// that a value turning up in the wrong section is noticed. With both lists at the cap of 24 that
// makes 576 probes. A file that does not exist adds no content, and the names then come from the
// changes.
std::vector<Probe> ProbesFor(const FuzzCase& fuzz_case) {
    NamesInFile names = NamesIn(fuzz_case.file.value_or(""));
    for (const Change& change : fuzz_case.changes) {
        names.sections.push_back(change.section);
        names.keys.push_back(change.key);
    }
    std::vector<Probe> probes;
    for (const auto& section : ValidNames(names.sections, CheckSectionName)) {
        for (const auto& key : ValidNames(names.keys, CheckKeyName)) {
            probes.push_back({section, key});
        }
    }
    return probes;
}

// What SettingsStore::Read gives for a file of this content.
std::string LookUp(std::string_view content, const Probe& probe) {
    // An absent key gives kMissing and a key written with nothing after it gives its own value, so
    // the two are told apart in later comparisons.
    const auto written = ini::FindWrittenValue(content, probe.section, probe.key);
    return written ? ini::UnescapeValue(*written) : kMissing;
}

// Every probe read each way; the readers must agree.
std::vector<std::string> ReadEach(const std::optional<std::string>& file,
                                  const std::vector<Probe>& probes, const FuzzCase& fuzz_case,
                                  const std::optional<std::string>& after) {
    // A missing file is read here as an empty one. Where the difference counts, the checks compare
    // the optionals instead.
    const std::string content = file.value_or("");
    const ini::Document document = ini::Document::Parse(content);
    const ini::SectionIndex sections(content);
    std::vector<std::string> values;
    for (const Probe& probe : probes) {
        std::string looked_up = LookUp(content, probe);
        const auto indexed = sections.FindWrittenValue(probe.section, probe.key);
        // The one-pass lookup is the reference for the other two. The document's value is compared
        // as it comes, while the index gives the written form, which has to be unescaped first.
        if (looked_up != document.Find(probe.section, probe.key).value_or(kMissing) ||
            looked_up != (indexed ? ini::UnescapeValue(*indexed) : kMissing)) {
            Violation(
                "the readers disagree on [" + Escaped(probe.section) + "] " + Escaped(probe.key),
                fuzz_case, after);
        }
        values.push_back(std::move(looked_up));
    }
    return values;
}

// Replays the applied changes in order on the value read before, so the last one that touches the
// probe wins. From "a", Save "b" and then DeleteSection gives kMissing, and a further Save "c"
// gives "c". A probe that no change names comes back as it was, which is how changes to
// neighbouring keys are caught.
std::string Expected(const std::vector<Change>& applied, const Probe& probe, std::string value) {
    for (const Change& change : applied) {
        if (probe.section != change.section) {
            continue;
        }
        // A delete takes all keys of the section, so the key is not compared.
        if (change.kind == Change::Kind::kDeleteSection) {
            value = kMissing;
        } else if (probe.key == change.key) {
            value = change.value;
        }
    }
    return value;
}

// What the store reported, and which changes it took on: a single change
// when its Save or DeleteSection succeeds, a batch's valid changes (it refuses
// the others) when its Commit does.
struct Outcome {
    WriteResult result;
    // Runs parallel to the changes that were asked for: taken[i] belongs to changes[i].
    std::vector<bool> taken;
    // The changes that must show in the file, in the order they were made; empty when the result
    // is a failure.
    std::vector<Change> applied;
};

WriteResult MakeChange(SettingsAccess& store, const Change& change) {
    return change.kind == Change::Kind::kSave ? store.Save(change.section, change.key, change.value)
                                              : store.DeleteSection(change.section);
}

// One change goes straight to the store, and two or more go through a batch, so both ways of
// writing are covered. An empty list also takes the batch path and commits nothing.
Outcome MakeChanges(SettingsStore& store, const std::vector<Change>& changes) {
    Outcome outcome;
    if (changes.size() == 1) {
        outcome.result = MakeChange(store, changes.front());
        outcome.taken = {outcome.result.has_value()};
    } else {
        auto batch = store.BeginBatch();
        for (const Change& change : changes) {
            // A refused change does not end the batch: the loop goes on, and the others are still
            // expected to be committed.
            outcome.taken.push_back(MakeChange(batch, change).has_value());
        }
        outcome.result = batch.Commit();
    }
    // Being taken by a batch is not enough. When Commit fails, applied stays empty even though
    // taken holds true entries.
    for (std::size_t i = 0; i < changes.size(); ++i) {
        if (outcome.result && outcome.taken[i]) {
            outcome.applied.push_back(changes[i]);
        }
    }
    return outcome;
}

// Holds the store to its refusals: a change may be refused only if CheckChange refuses it too,
// taken changes must end in success, and without an applied change the file must stay as it was.
void CheckRefusals(const FuzzCase& fuzz_case, const Outcome& outcome,
                   const std::optional<std::string>& after) {
    for (std::size_t i = 0; i < fuzz_case.changes.size(); ++i) {
        if (!outcome.taken[i] && CheckChange(fuzz_case.changes[i])) {
            Violation("a valid change was refused: " + testsupport::ReasonOf(outcome.result),
                      fuzz_case, after);
        }
    }
    // Only a batch can fail here, as for a single change taken is copied from the result.
    const bool any_taken =
        std::find(outcome.taken.begin(), outcome.taken.end(), true) != outcome.taken.end();
    if (any_taken && !outcome.result) {
        Violation("valid changes failed: " + testsupport::ReasonOf(outcome.result), fuzz_case,
                  after);
    }
    // Comparing the optionals also catches an empty file created where there was none.
    if (outcome.applied.empty() && after != fuzz_case.file) {
        Violation("refused changes touched the file", fuzz_case, after);
    }
}

// The readings after the changes, each as the changes made it from before.
std::vector<std::string> CheckReadings(const FuzzCase& fuzz_case, const Outcome& outcome,
                                       const std::vector<Probe>& probes,
                                       const std::vector<std::string>& before,
                                       const std::optional<std::string>& after) {
    // The file is passed twice: first as the content to read, then as the content that a violation
    // prints.
    std::vector<std::string> now = ReadEach(after, probes, fuzz_case, after);
    for (std::size_t i = 0; i < probes.size(); ++i) {
        if (now[i] != Expected(outcome.applied, probes[i], before[i])) {
            Violation("[" + Escaped(probes[i].section) + "] " + Escaped(probes[i].key) + " reads " +
                          Escaped(now[i]) + ", was " + Escaped(before[i]),
                      fuzz_case, after);
        }
    }
    return now;
}

// The public reads agree with the readings, for every key that was saved.
void CheckPublicReads(SettingsStore& store, const FuzzCase& fuzz_case,
                      const std::vector<Probe>& probes, const std::vector<std::string>& now,
                      const std::optional<std::string>& after) {
    // Begun after the changes, so its reads are measured against the file as it now stands. It is
    // never committed.
    const auto batch = store.BeginBatch();
    for (std::size_t i = 0; i < probes.size(); ++i) {
        // Counts each Save asked for, even one that was refused or later deleted. That is sound
        // because now[i] comes from the file: an absent key reads as kMissing, the same text that
        // is passed to Read as the fallback.
        const bool saved = std::any_of(
            fuzz_case.changes.begin(), fuzz_case.changes.end(), [&](const Change& change) {
                return change.kind == Change::Kind::kSave && change.section == probes[i].section &&
                       change.key == probes[i].key;
            });
        if (saved && (store.Read(probes[i].section, probes[i].key, kMissing) != now[i] ||
                      batch.Read(probes[i].section, probes[i].key, kMissing) != now[i])) {
            Violation("Read of [" + Escaped(probes[i].section) + "] " + Escaped(probes[i].key) +
                          " differs from the file",
                      fuzz_case, after);
        }
    }
}

void CheckFileAfter(const FuzzCase& fuzz_case, const Outcome& outcome,
                    const std::optional<std::string>& after) {
    // all_of is true for an empty list, but Run returns before this check when nothing was
    // applied.
    const bool only_deletes =
        std::all_of(outcome.applied.begin(), outcome.applied.end(),
                    [](const Change& c) { return c.kind == Change::Kind::kDeleteSection; });
    if (!fuzz_case.file && only_deletes && after) {
        Violation("a delete brought the store into being", fuzz_case, after);
    }
    // Required even if the file held such lines before the changes.
    if (after && ini::Document::Parse(*after).Damaged()) {
        Violation("the rewritten file holds lines that are not text", fuzz_case, after);
    }
}

// Makes the applied changes a second time and expects success with the same file content. It
// writes to the store, so it has to come after the checks that read the first result. If a batch
// had only one applied change, the repeat takes the direct path.
void CheckRepeatChangesNothing(SettingsStore& store, const FuzzCase& fuzz_case,
                               const Outcome& outcome, const std::optional<std::string>& after) {
    const Outcome again = MakeChanges(store, outcome.applied);
    if (!again.result || ReadFile(store.File()) != after) {
        Violation(
            "the same changes made again rewrote the file: " + testsupport::ReasonOf(again.result),
            fuzz_case, after);
    }
}

// Takes the readings before from the bytes of the case and the readings after from the disk. The
// folder must be prepared first, because it puts the file of the case where the store looks for
// it.
void Run(const FuzzCase& fuzz_case) {
    SettingsStore store(PrepareScratchFolder(fuzz_case.file));
    const std::vector<Probe> probes = ProbesFor(fuzz_case);
    const std::vector<std::string> before =
        ReadEach(fuzz_case.file, probes, fuzz_case, fuzz_case.file);

    const Outcome outcome = MakeChanges(store, fuzz_case.changes);
    const std::optional<std::string> after = ReadFile(store.File());
    CheckRefusals(fuzz_case, outcome, after);
    // CheckRefusals has by now required the file to be unchanged, so there is nothing left to
    // compare.
    if (outcome.applied.empty()) {
        return;
    }
    const std::vector<std::string> now = CheckReadings(fuzz_case, outcome, probes, before, after);
    CheckPublicReads(store, fuzz_case, probes, now, after);
    CheckFileAfter(fuzz_case, outcome, after);
    CheckRepeatChangesNothing(store, fuzz_case, outcome, after);
}

}  // namespace
}  // namespace settings::fuzz

// Returns 0 whenever the case holds; a broken promise ends in abort instead of a return value.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    settings::fuzz::Run(settings::fuzz::DecodeFuzzCase(std::span(data, size)));
    return 0;
}
