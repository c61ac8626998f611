#include <sys/sysinfo.h>

#include <cstdint>

#include <gtest/gtest.h>

#include "desktop/posix/memory_status.h"

namespace {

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
    for (const Case& entry : {
             // 24 GiB with 37 % in use
             Case{Meminfo("25165824 kB", "15854469 kB"), 25769803776u,
                  std::uint64_t{15854469} * 1024, 37},
             Case{Meminfo("1000 kB", "635 kB"), 1024000, 650240, 37},  // 36.5 up
             Case{Meminfo("1000 kB", "636 kB"), 1024000, 651264, 36},  // 36.4 down
             Case{Meminfo("1000 kB", "1000 kB"), 1024000, 1024000, 0},
             Case{Meminfo("1000 kB", "0 kB"), 1024000, 0, 100},
             Case{Meminfo("1000 kB", "1001 kB"), 1024000, 1024000, 0},  // never above total
             // 16 EiB less 1 KiB: no overflow anywhere
             Case{Meminfo("18014398509481983 kB", "0 kB"), 18446744073709550592u, 0, 100},
             Case{"MemAvailable: 512 kB\nMemTotal: 2048 kB", 2097152, 524288, 75},
         }) {
        const std::optional<ui::MemoryStatus> status = posix::ParseMeminfo(entry.text);
        ASSERT_TRUE(status.has_value()) << entry.text;
        EXPECT_EQ(status->totalPhys, entry.total) << entry.text;
        EXPECT_EQ(status->availPhys, entry.available) << entry.text;
        EXPECT_EQ(status->memoryLoad, entry.load) << entry.text;
    }
}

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
    EXPECT_EQ(status->totalPhys, std::uint64_t{machine.totalram} * machine.mem_unit);
    EXPECT_LE(status->availPhys, status->totalPhys);
    EXPECT_LE(status->memoryLoad, 100u);
}

}  // namespace
