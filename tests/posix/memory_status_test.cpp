/*
 * Checks how the text of /proc/meminfo becomes total bytes, available bytes and a load in percent.
 * ParseMeminfo gets made-up texts, so that rounding, limits and garbled input can be tested with
 * fixed numbers. ReadMemoryStatus is then compared with what the running kernel reports through
 * sysinfo.
 */
#include <sys/sysinfo.h>

#include <cstdint>

#include <gtest/gtest.h>

#include "desktop/posix/memory_status.h"

namespace {

// The caller passes the unit with the number, so that a wrong or missing unit can be tried too.
// MemFree stands between the two wanted lines and must not be taken for either.
std::string Meminfo(const std::string& total, const std::string& available) {
    return "MemTotal:       " + total +
           "\nMemFree:          123456 kB\nMemAvailable:   " + available +
           "\nBuffers:           2048 kB\n";
}

TEST(ParseMeminfoTest, ConvertsKilobytesAndRoundsTheLoad) {
    struct Case {
        std::string text;
        std::uint64_t total;
        std::uint64_t available;
        std::uint32_t load;
    };
    // The load is the share not available: 1000 kB with 635 kB available leaves 365, or 36.5 %, so
    // 37. The largest total, 2^54 - 1 kB, still fits in 64 bits as bytes, but a hundred times that
    // would not. The last case swaps the lines and lacks the final line break.
    const Case cases[] = {
        // 24 GiB with 37 % in use
        Case{.text = Meminfo("25165824 kB", "15854469 kB"),
             .total = 25769803776u,
             .available = std::uint64_t{15854469} * 1024,
             .load = 37},
        // 36.5 % rounds up
        Case{.text = Meminfo("1000 kB", "635 kB"),
             .total = 1024000,
             .available = 650240,
             .load = 37},
        // 36.4 % rounds down
        Case{.text = Meminfo("1000 kB", "636 kB"),
             .total = 1024000,
             .available = 651264,
             .load = 36},
        Case{.text = Meminfo("1000 kB", "1000 kB"),
             .total = 1024000,
             .available = 1024000,
             .load = 0},
        Case{.text = Meminfo("1000 kB", "0 kB"), .total = 1024000, .available = 0, .load = 100},
        // never above the total
        Case{.text = Meminfo("1000 kB", "1001 kB"),
             .total = 1024000,
             .available = 1024000,
             .load = 0},
        // 16 EiB less 1 KiB: no overflow anywhere
        Case{.text = Meminfo("18014398509481983 kB", "0 kB"),
             .total = 18446744073709550592u,
             .available = 0,
             .load = 100},
        Case{.text = "MemAvailable: 512 kB\nMemTotal: 2048 kB",
             .total = 2097152,
             .available = 524288,
             .load = 75},
    };
    for (const Case& entry : cases) {
        const std::optional<ui::MemoryStatus> status = posix::ParseMeminfo(entry.text);
        ASSERT_TRUE(status.has_value()) << entry.text;
        EXPECT_EQ(status->totalPhys, entry.total) << entry.text;
        EXPECT_EQ(status->availPhys, entry.available) << entry.text;
        EXPECT_EQ(status->memoryLoad, entry.load) << entry.text;
    }
}

// A total of 0 gives no status, as a load would need a division by it. 2^54 kB are 2^64 bytes, one
// more than 64 bits can hold.
TEST(ParseMeminfoTest, MissingOrGarbledFiguresGiveNone) {
    for (const std::string& text : {
             std::string(), std::string("MemTotal: 1000 kB\nMemFree: 10 kB\n"),
             std::string("MemFree: 10 kB\nMemAvailable: 10 kB\n"),
             std::string("MemTotalX: 1000 kB\nMemAvailable: 10 kB\n"), Meminfo("0 kB", "0 kB"),
             Meminfo("abc kB", "10 kB"), Meminfo("1000", "10 kB"), Meminfo("1000 MB", "10 kB"),
             Meminfo("-1000 kB", "10 kB"),
             Meminfo("18014398509481984 kB", "10 kB"),  // 16 EiB: too large
         }) {
        EXPECT_FALSE(posix::ParseMeminfo(text).has_value()) << text;
    }
}

TEST(ReadMemoryStatusTest, AgreesWithTheKernelsOwnFigure) {
    const std::optional<ui::MemoryStatus> status = posix::ReadMemoryStatus();
    ASSERT_TRUE(status.has_value());
    struct sysinfo machine {};
    ASSERT_EQ(::sysinfo(&machine), 0);
    // Widened before the multiplication, so that it cannot overflow where unsigned long has 32
    // bits.
    EXPECT_EQ(status->totalPhys, std::uint64_t{machine.totalram} * machine.mem_unit);
    // Available memory changes from moment to moment, so only its bounds are checked.
    EXPECT_LE(status->availPhys, status->totalPhys);
    EXPECT_LE(status->memoryLoad, 100u);
}

}  // namespace
