/*
 * Turns text in the form of /proc/meminfo into total and available bytes and a load percentage.
 * FieldBytes finds a line by its key, KilobytesAsBytes checks and converts its value, and
 * ParseMeminfo combines two such fields, giving no result rather than a zero when one is unusable.
 * Only ReadMemoryStatus touches the system; the rest works on the text alone.
 */
#include "desktop/posix/memory_status.h"

#include <charconv>
#include <cstdint>
#include <limits>

#include "desktop/posix/posix_files.h"

namespace posix {

namespace {

std::string_view Trimmed(std::string_view text) {
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos) {
        return {};
    }
    const std::size_t end = text.find_last_not_of(" \t");
    return text.substr(start, end - start + 1);
}

// The value of a line "Key:   12345 kB", in bytes.
std::optional<std::uint64_t> KilobytesAsBytes(std::string_view value) {
    // from_chars skips no leading blanks, so they must go first.
    value = Trimmed(value);
    std::uint64_t kilobytes = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), kilobytes);
    if (error != std::errc() || end == value.data()) {
        return std::nullopt;
    }
    // The unit must be exactly "kB", so "12 MB" or a bare "12" is refused. The limit keeps the
    // multiplication by 1024 from wrapping.
    if (Trimmed(value.substr(static_cast<std::size_t>(end - value.data()))) != "kB" ||
        kilobytes > std::numeric_limits<std::uint64_t>::max() / 1024) {
        return std::nullopt;
    }
    return kilobytes * 1024;
}

std::optional<std::uint64_t> FieldBytes(std::string_view meminfo, std::string_view key) {
    std::size_t lineStart = 0;
    while (lineStart < meminfo.size()) {
        std::size_t lineEnd = meminfo.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) {
            lineEnd = meminfo.size();
        }
        const std::string_view line = meminfo.substr(lineStart, lineEnd - lineStart);
        const std::size_t colon = line.find(':');
        // The whole text before the colon must equal the key, and the first such line decides,
        // even when its value is garbled.
        if (colon != std::string_view::npos && line.substr(0, colon) == key) {
            return KilobytesAsBytes(line.substr(colon + 1));
        }
        lineStart = lineEnd + 1;
    }
    return std::nullopt;
}

// __int128 is a GCC and clang extension; __extension__ says it is meant.
__extension__ typedef unsigned __int128 UnsignedWide;

// The share in use in whole percent, an exact half rounded up; exact in
// integers for any size of memory.
std::uint32_t LoadPercent(std::uint64_t total, std::uint64_t available) {
    // Needs a total above 0 and no more available than total, as ParseMeminfo ensures. With total
    // 8 and available 3, used is 5 and (5 * 200 + 8) / 16 = 63, from 62.5 percent. The wide type
    // keeps used * 200 from overflowing.
    const UnsignedWide used = total - available;
    return static_cast<std::uint32_t>((used * 200 + total) /
                                      (static_cast<UnsignedWide>(total) * 2));
}

}  // namespace

std::optional<ui::MemoryStatus> ParseMeminfo(std::string_view meminfo) {
    const std::optional<std::uint64_t> total = FieldBytes(meminfo, "MemTotal");
    std::optional<std::uint64_t> available = FieldBytes(meminfo, "MemAvailable");
    if (!total || !available || *total == 0) {
        return std::nullopt;
    }
    // More available than total would make the subtraction in LoadPercent wrap, so it is capped
    // and the load comes out as 0.
    if (*available > *total) {
        available = total;
    }
    return ui::MemoryStatus{LoadPercent(*total, *available), *total, *available};
}

std::optional<ui::MemoryStatus> ReadMemoryStatus() {
    const ui::FileRead meminfo = Files::ReadFile("/proc/meminfo");
    if (!meminfo) {
        return std::nullopt;
    }
    return ParseMeminfo(*meminfo);
}

}  // namespace posix
