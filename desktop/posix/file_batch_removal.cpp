#include "desktop/posix/file_batch_removal.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>

#include "desktop/posix/file_removal.h"

namespace posix {

namespace {

// Chosen by temp_cleanup_bench (BM_RemoveOnThreads) on ext4 with 15 cores:
// 2,000 files take 44-45 ms on one thread, 28-29 ms on two, 21-22 ms on three,
// 17-21 ms on four and no less on six or eight. Each unlink holds the folder's lock for
// writing, so more threads only queue for it; what runs side by side is the
// open, the lease test and the freeing of the file at its close. A list under
// 64 names is about a millisecond of work on one thread and stays on the
// caller's: starting threads for it would win little and cost every start.
constexpr unsigned kMostThreads = 4;
constexpr std::size_t kNamesPerThread = 32;

}  // namespace

unsigned RemovalThreadsFor(std::size_t names) {
    const std::size_t wanted = std::max<std::size_t>(1, names / kNamesPerThread);
    const unsigned cores = std::max(1U, std::thread::hardware_concurrency());
    return static_cast<unsigned>(std::min<std::size_t>({wanted, kMostThreads, cores}));
}

std::vector<bool> RemoveClosedFiles(int folderFd, const std::vector<std::string>& names,
                                    unsigned threads) {
    // One element per name, written by whichever thread took the name; bytes,
    // because neighbouring elements of a std::vector<bool> share a word.
    std::vector<unsigned char> removed(names.size(), 0);
    std::atomic<std::size_t> next{0};
    const auto takeNames = [&] {
        for (std::size_t i = next++; i < names.size(); i = next++) {
            removed[i] = RemoveClosedFile(folderFd, names[i]) ? 1 : 0;
        }
    };
    {
        std::vector<std::jthread> helpers;
        helpers.reserve(threads > 1 ? threads - 1 : 0);
        for (unsigned n = 1; n < threads; ++n) {
            try {
                helpers.emplace_back(takeNames);
            } catch (const std::system_error&) {
                break;
            }
        }
        takeNames();
    }  // the helpers are joined here
    return {removed.begin(), removed.end()};
}

}  // namespace posix
