// Costs of the settings store: reads and saves against stores of 10, 1,000
// and 10,000 entries, and one batch of 2 x 1,000 saves, which should cost
// about one replacement of the file rather than 2,000.

#include <stdlib.h>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "bench/store_filling.h"
#include "settings/readings.h"
#include "settings/settings_batch.h"
#include "settings/settings_store.h"
#include "tests/support/scratch_folder.h"

namespace {

using settings::Decimal;
using settings::SettingsStore;
using settings::TextSection;

void SaveEntries(SettingsStore& store, int entries, std::string_view tag) {
    auto batch = store.BeginBatch();
    for (int n = 1; n <= entries; ++n) {
        benchsupport::SaveOrStop(batch, TextSection(n), "Name",
                                 std::string(tag) + " entry " + Decimal(n));
        benchsupport::SaveOrStop(
            batch, TextSection(n), "Path",
            "/home/user/Documents/snippets/" + std::string(tag) + Decimal(n) + ".txt");
    }
    if (!batch.Commit()) {
        throw std::runtime_error("cannot fill the store");
    }
}

void BM_ReadLastEntry(benchmark::State& state) {
    const testsupport::ScratchFolder folder("clipmaven-bench-");
    SettingsStore store(folder.Path() / "settings.ini");
    const int entries = static_cast<int>(state.range(0));
    SaveEntries(store, entries, "a");
    const std::string section = TextSection(entries);
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.Read(section, "Path"));
    }
}
BENCHMARK(BM_ReadLastEntry)->Arg(10)->Arg(1000)->Arg(10000);

void BM_ReadMissingKey(benchmark::State& state) {
    const testsupport::ScratchFolder folder("clipmaven-bench-");
    SettingsStore store(folder.Path() / "settings.ini");
    SaveEntries(store, static_cast<int>(state.range(0)), "a");
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.Read("Options", "Sound", "Audio Verification"));
    }
}
BENCHMARK(BM_ReadMissingKey)->Arg(10)->Arg(1000)->Arg(10000);

void BM_Save(benchmark::State& state) {
    const testsupport::ScratchFolder folder("clipmaven-bench-");
    SettingsStore store(folder.Path() / "settings.ini");
    const int entries = static_cast<int>(state.range(0));
    SaveEntries(store, entries, "a");
    const std::string section = TextSection(entries / 2 + 1);
    int round = 0;
    for (auto _ : state) {
        if (!store.Save(section, "Name", "renamed " + Decimal(++round))) {
            state.SkipWithError("save failed");
        }
    }
}
BENCHMARK(BM_Save)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// 2 x 1,000 saves (Name and Path of 1,000 entries) committed as one batch.
void BM_BatchOf2000Saves(benchmark::State& state) {
    const testsupport::ScratchFolder folder("clipmaven-bench-");
    SettingsStore store(folder.Path() / "settings.ini");
    SaveEntries(store, 1000, "a");
    int round = 0;
    for (auto _ : state) {
        SaveEntries(store, 1000, ++round % 2 ? "b" : "a");
    }
}
BENCHMARK(BM_BatchOf2000Saves)->Unit(benchmark::kMillisecond);

}  // namespace
