// The tray program's logic on the fake desktop with a real settings store:
// its start-up, one tray callback up to the open popup, and copying a large
// entry file. The fake desktop's own recording is part of every figure.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/store_filling.h"
#include "desktop/posix/posix_files.h"
#include "settings/readings.h"
#include "settings/settings_batch.h"
#include "settings/settings_store.h"
#include "settings/utf8.h"
#include "tests/support/fake_desktop.h"
#include "tests/support/scratch_folder.h"
#include "tray/form1.h"

namespace {

class ScratchStore {
public:
    ScratchStore() : store_(std::make_unique<settings::SettingsStore>(folder_ / "settings.ini")) {}
    ~ScratchStore() { store_.reset(); }
    ScratchStore(const ScratchStore&) = delete;
    ScratchStore& operator=(const ScratchStore&) = delete;

    settings::SettingsStore& Store() { return *store_; }
    const std::filesystem::path& Folder() const { return folder_.Path(); }

private:
    testsupport::ScratchFolder folder_{"mavtray-bench-"};
    std::unique_ptr<settings::SettingsStore> store_;
};

// Stores `count` entries in one batch, as a configuration program would
// leave them, plus the options.
void StoreEntries(settings::SettingsStore& store, int count, const std::string& path) {
    settings::SettingsBatch batch = store.BeginBatch();
    benchsupport::SaveOrStop(batch, "Count", "Number", settings::Decimal(count));
    for (int n = 1; n <= count; ++n) {
        const std::string section = settings::TextSection(n);
        benchsupport::SaveOrStop(batch, section, "Name", "Entry number " + settings::Decimal(n));
        benchsupport::SaveOrStop(batch, section, "Path", path);
    }
    benchsupport::SaveOrStop(batch, "Options", "Sound", "No Audio Verification");
    benchsupport::SaveOrStop(batch, "Options", "Mouse", "0");
    benchsupport::SaveOrStop(batch, "Path", "Setup", "/opt/clipmaven/mavconf");
    if (!batch.Commit()) {
        throw std::runtime_error("cannot write the settings store");
    }
}

fake::FakeDesktop& PrepareDesktop(std::unique_ptr<fake::FakeDesktop>& desktop) {
    desktop = std::make_unique<fake::FakeDesktop>();
    desktop->AddFile("/opt/clipmaven/mavconf");
    desktop->AddFile("/notes/entry.txt", "entry text");
    return *desktop;
}

// Start to AddIcon; with no entries that is a first run, which starts the
// configuration program (it ends at once on the fake).
void BM_Form1Load(benchmark::State& state) {
    ScratchStore scratch;
    StoreEntries(scratch.Store(), static_cast<int>(state.range(0)), "/notes/entry.txt");
    std::unique_ptr<fake::FakeDesktop> desktop;
    for (auto _ : state) {
        state.PauseTiming();
        fake::FakeDesktop& fake = PrepareDesktop(desktop);
        state.ResumeTiming();
        tray::Form1 form(fake, scratch.Store());
        form.Load();
        benchmark::DoNotOptimize(fake.notifyCalls.size());
        state.PauseTiming();
        if (fake.notifyCalls.size() != 1) {
            state.SkipWithError("no icon was added");
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Form1Load)->Arg(0)->Arg(1000)->Arg(32767)->Unit(benchmark::kMicrosecond);

// One right-button callback (event 516) up to the entry menu shown; the menu
// is dismissed at once.
void BM_CallbackToPopup(benchmark::State& state) {
    ScratchStore scratch;
    StoreEntries(scratch.Store(), static_cast<int>(state.range(0)), "/notes/entry.txt");
    std::unique_ptr<fake::FakeDesktop> desktop;
    fake::FakeDesktop& fake = PrepareDesktop(desktop);
    tray::Form1 form(fake, scratch.Store());
    form.Load();
    const double x = ui::kRightButtonDown * fake.screen.twipsPerPixelX;
    for (auto _ : state) {
        form.MouseMove(0, 0, x, 0);
        if (fake.popups.size() >= 256) {
            fake.popups.clear();
            fake.sleeps.clear();
            fake.foregroundWindows.clear();
        }
    }
    if (fake.popups.empty() || fake.popups.back().menu != "mnuFile") {
        state.SkipWithError("the entry menu did not open");
    }
}
BENCHMARK(BM_CallbackToPopup)->Arg(20)->Arg(1000)->Unit(benchmark::kMicrosecond);

constexpr std::size_t kLargeFileBytes = 50u * 1024 * 1024;

std::string LargeText(bool windows1252) {
    const std::string line = windows1252 ? "Gr\xFC\xDF"
                                           "e, caf\xE9 \x80 and so on, line after line\r\n"
                                         : "Gr\xC3\xBC\xC3\x9F"
                                           "e, caf\xC3\xA9 \xE2\x82\xAC and so on\r\n";
    std::string text;
    text.reserve(kLargeFileBytes + line.size());
    while (text.size() < kLargeFileBytes) {
        text += line;
    }
    text.resize(kLargeFileBytes);
    if (!windows1252) {
        // Cut at a line end so that the text stays valid UTF-8.
        text.resize(text.rfind('\n') + 1);
    }
    return text;
}

// The desktop of the copy path: the file is read from the file system (the
// page cache, after the first run) and the clipboard keeps the shared text,
// as the real desktops do.
class CopyPathDesktop : public fake::FakeDesktop {
public:
    ui::FileRead ReadFile(const std::string& path) override { return posix::Files::ReadFile(path); }
    ui::ClipboardStatus SetClipboardText(ui::SharedText text) override {
        shared = std::move(text);
        return ui::ClipboardStatus::Set;
    }
    ui::SharedText shared;
};

// Choosing an entry whose file holds 50 MB: read, decode, clipboard, bullet.
void BM_CopyLargeFile(benchmark::State& state) {
    const bool windows1252 = state.range(0) != 0;
    ScratchStore scratch;
    const std::string path = scratch.Folder() / "large.txt";
    const std::string text = LargeText(windows1252);
    std::ofstream(path, std::ios::binary) << text;
    StoreEntries(scratch.Store(), 3, path);
    CopyPathDesktop desktop;
    tray::Form1 form(desktop, scratch.Store());
    form.Load();
    for (auto _ : state) {
        form.mnuFile.Choose(2);
        benchmark::DoNotOptimize(desktop.shared);
    }
    if (!desktop.shared || desktop.shared->size() < text.size() ||
        !form.mnuFileArray(2).RadioChecked()) {
        state.SkipWithError("the text did not reach the clipboard");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.SetLabel(windows1252 ? "Windows-1252 text" : "UTF-8 text");
}
BENCHMARK(BM_CopyLargeFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The validity check alone, on mostly ASCII text and on text with many
// multi-byte characters.
void BM_IsValidUtf8(benchmark::State& state) {
    const char* const lines[] = {
        "The quick brown fox jumps over the dog.\r\n",
        "The quick brown fox jumps over the lazy dog \xE2\x80\x93 0123456789\n",
        "Gr\xC3\xBC\xC3\x9F"
        "e, caf\xC3\xA9 \xE2\x82\xAC and so on\r\n"};
    const char* const labels[] = {"ASCII", "a dash a line", "many multi-byte characters"};
    const std::string line = lines[state.range(0)];
    std::string text;
    while (text.size() < kLargeFileBytes) {
        text += line;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(settings::utf8::IsValid(text));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.SetLabel(labels[state.range(0)]);
}
BENCHMARK(BM_IsValidUtf8)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace
