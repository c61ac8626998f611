// Cost of the temporary-folder clean-up of the tray program on the real file
// system: open the folder, test it for files, list "*.tmp", and delete each
// listed file after its lease test; for 0 and 2,000 deletable files, alone
// and among 20,000 other files (as when programs keep theirs there).
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "desktop/posix/file_batch_removal.h"
#include "desktop/posix/posix_files.h"
#include "desktop/posix/unique_fd.h"
#include "tests/support/scratch_folder.h"

namespace {

using testsupport::ScratchFolder;

void AddFiles(const ScratchFolder& folder, int count, const std::string& suffix = ".tmp") {
    for (int n = 0; n < count; ++n) {
        const std::string name = (folder / ("file" + std::to_string(n) + suffix)).string();
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) {
            throw std::runtime_error("creating " + name);
        }
        ::close(fd);
    }
}

// The steps of the start-up's clean-up, as Form1 takes them.
int CleanUp(const std::string& folderPath) {
    const std::unique_ptr<ui::CleanableFolder> folder =
        posix::Files().OpenCleanableFolder(folderPath);
    if (!folder || !folder->HasMatchingFile("*")) {
        return 0;
    }
    const std::vector<std::string> names = folder->MatchingFiles("*.tmp");
    const std::vector<bool> removed =
        folder->RemoveFiles(std::vector<std::string>(names.rbegin(), names.rend()));
    return static_cast<int>(std::count(removed.begin(), removed.end(), true));
}

void BM_CleanUp(benchmark::State& state) {
    const int files = static_cast<int>(state.range(0));
    const ScratchFolder folder("clipmaven-cleanup-bench-");
    AddFiles(folder, static_cast<int>(state.range(1)), ".dat");
    for (auto _ : state) {
        state.PauseTiming();
        AddFiles(folder, files);
        state.ResumeTiming();
        if (CleanUp(folder.Path()) != files) {
            state.SkipWithError("not every file was deleted");
            break;
        }
    }
    state.counters["per_file_us"] = benchmark::Counter(
        static_cast<double>(files) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_CleanUp)
    ->ArgNames({"tmp", "others"})
    ->Args({0, 0})
    ->Args({2000, 0})
    ->Args({2000, 20000})
    ->Unit(benchmark::kMillisecond);

// The deletes alone: a number of listed files on a given number of threads,
// the figures that RemovalThreadsFor was chosen by.
void BM_RemoveOnThreads(benchmark::State& state) {
    const int files = static_cast<int>(state.range(0));
    const ScratchFolder folder("clipmaven-cleanup-bench-");
    const posix::UniqueFd held(::open(folder.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    std::vector<std::string> names;
    for (int n = files - 1; n >= 0; --n) {
        names.push_back("file" + std::to_string(n) + ".tmp");
    }
    for (auto _ : state) {
        state.PauseTiming();
        AddFiles(folder, files);
        state.ResumeTiming();
        const std::vector<bool> removed =
            posix::RemoveClosedFiles(held.Get(), names, static_cast<unsigned>(state.range(1)));
        if (std::count(removed.begin(), removed.end(), true) != files) {
            state.SkipWithError("not every file was deleted");
            break;
        }
    }
}
BENCHMARK(BM_RemoveOnThreads)
    ->ArgNames({"tmp", "threads"})
    ->ArgsProduct({{32, 64, 256}, {1, 2, 4}})
    ->ArgsProduct({{2000}, {1, 2, 3, 4, 6, 8}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
