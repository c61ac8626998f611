// Costs of the configuration program's main operations against a real
// settings store of 100, 1,000 and 10,000 entries: opening the main window,
// saving a new entry and removing the first entry. Each should stay well
// under 100 ms at 1,000 entries and grow about linearly.

#include <stdlib.h>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "bench/store_filling.h"
#include "config/form2.h"
#include "config/form4.h"
#include "settings/readings.h"
#include "settings/settings_batch.h"
#include "settings/settings_store.h"
#include "tests/support/fake_desktop.h"
#include "tests/support/scratch_folder.h"
#include "ui/message_box.h"

namespace {

// Pads the number to six digits so that text order equals numeric order: 42 gives "Entry 000042".
// The padding length is unsigned and would wrap for a number of seven digits, so n must stay below
// 1,000,000.
std::string EntryName(int n) {
    std::string digits = settings::Decimal(n);
    return "Entry " + std::string(6 - digits.size(), '0') + digits;
}

// A store of `entries` sorted entries, whose content can be put back between
// the runs that change it.
class StoredEntries {
public:
    explicit StoredEntries(int entries) : store_(folder_.Path() / "settings.ini") {
        auto batch = store_.BeginBatch();
        benchsupport::SaveOrStop(batch, "Count", "Number", settings::Decimal(entries));
        benchsupport::SaveOrStop(batch, "Highlight", "Number", settings::Decimal(entries - 1));
        for (int n = 1; n <= entries; ++n) {
            benchsupport::SaveOrStop(batch, settings::TextSection(n), "Name", EntryName(n));
            benchsupport::SaveOrStop(
                batch, settings::TextSection(n), "Path",
                "/home/user/Documents/snippets/entry" + settings::Decimal(n) + ".txt");
        }
        if (!batch.Commit()) {
            throw std::runtime_error("cannot fill the store");
        }
        std::ifstream in(store_.File(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        original_ = bytes.str();
    }

    settings::SettingsStore& Store() { return store_; }
    // Overwrites the file directly instead of going through the store. The temporary stream closes
    // at the end of the statement, so the bytes are written out before the caller loads a new
    // form.
    void PutBack() const {
        std::ofstream(store_.File(), std::ios::binary | std::ios::trunc) << original_;
    }

private:
    testsupport::ScratchFolder folder_{"clipmaven-config-bench-"};
    settings::SettingsStore store_;
    std::string original_;
};

// Opening changes no entries, so nothing is put back between runs. The form is local to the loop
// body, so its destruction is timed too.
void OpenMainWindow(benchmark::State& state) {
    StoredEntries entries(static_cast<int>(state.range(0)));
    fake::FakeDesktop desktop;
    for (auto _ : state) {
        config::Form4 form(desktop, entries.Store());
        form.Load();
        benchmark::DoNotOptimize(form.List1.ListCount());
    }
    state.SetComplexityN(state.range(0));
}

// Times only the press of Command1, with the editor's work inside it; restoring the file, loading
// the form and checking the result happen while the clock is paused.
void SaveNewEntry(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    StoredEntries entries(count);
    fake::FakeDesktop desktop;
    const std::string path = "/home/user/new.txt";
    desktop.AddFile(path, "new");
    // Sorts into the middle of the list: for 1,000 entries it is "Entry 000500 new", which falls
    // between "Entry 000500" and "Entry 000501".
    const std::string name = EntryName(count / 2) + " new";
    for (auto _ : state) {
        state.PauseTiming();
        entries.PutBack();
        // Held by pointer so that reset() can destroy the form while timing is paused; a plain
        // local would be destroyed after ResumeTiming and be counted.
        auto form = std::make_unique<config::Form4>(desktop, entries.Store());
        form->Load();
        // Plays the user in the modal editor, so it must be queued before Command1 is pressed. The
        // cast relies on the window shown being a Form2.
        desktop.modalActions.push_back([&](ui::Window& window) {
            auto& editor = static_cast<config::Form2&>(window);
            editor.Text1.UserTypes(name);
            editor.Text2.UserTypes(path);
            editor.Command1.Press();
        });
        state.ResumeTiming();
        form->Command1.Press();
        state.PauseTiming();
        // Without this check, a save that was refused would be reported as a fast one.
        if (form->List1.ListCount() != count + 1) {
            state.SkipWithError("the entry was not added");
        }
        form.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}

void RemoveFirstEntry(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    StoredEntries entries(count);
    fake::FakeDesktop desktop;
    for (auto _ : state) {
        state.PauseTiming();
        entries.PutBack();
        auto form = std::make_unique<config::Form4>(desktop, entries.Store());
        form->Load();
        form->List1.UserClicks(0);
        // Queued before the press, so that the answer is ready when the removal asks for
        // confirmation.
        desktop.messageAnswers.push_back(ui::MessageAnswer::Yes);
        state.ResumeTiming();
        form->Command2.Press();
        state.PauseTiming();
        if (form->List1.ListCount() != count - 1) {
            state.SkipWithError("the entry was not removed");
        }
        form.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}

}  // namespace

// Complexity() without an argument lets the library choose the best-fitting curve over the three
// sizes, using the N that each run passes to SetComplexityN.
BENCHMARK(OpenMainWindow)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(SaveNewEntry)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(RemoveFirstEntry)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
