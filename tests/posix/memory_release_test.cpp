#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "desktop/posix/memory_release.h"

namespace {

long ResidentBytes() {
    long size = 0;
    long resident = 0;
    std::ifstream("/proc/self/statm") >> size >> resident;
    return resident * ::sysconf(_SC_PAGESIZE);
}

// Many small blocks freed below one that stays: the allocator keeps their
// pages resident until they are given back.
TEST(ReturnFreedMemory, GivesBackThePagesOfManySmallFreedBlocks) {
#if !defined(__GLIBC__)
    GTEST_SKIP() << "only the GNU C library keeps them";
#endif
#if defined(__SANITIZE_ADDRESS__)
    // Its allocator, not the C library's, holds the blocks, in quarantine.
    GTEST_SKIP() << "AddressSanitizer keeps freed blocks for itself";
#endif
    constexpr int kBlocks = 200000;
    constexpr std::size_t kBlockSize = 100;
    std::vector<std::unique_ptr<char[]>> blocks;
    blocks.reserve(kBlocks);
    for (int i = 0; i < kBlocks; ++i) {
        blocks.push_back(std::make_unique<char[]>(kBlockSize));
        std::memset(blocks.back().get(), 1, kBlockSize);
    }
    const auto pin = std::make_unique<char[]>(kBlockSize);
    blocks.clear();
    const long kept = ResidentBytes();
    posix::ReturnFreedMemory();
    const long after = ResidentBytes();
    EXPECT_LT(after, kept - 10L * 1024 * 1024) << "kept " << kept << " bytes, after " << after;
}

}  // namespace
