/*
 * Writes the damaged content to a file that did not exist before, trying numbered names until one
 * is free. The time stamp is taken once, so the attempts differ only in their number. A taken name
 * leads to the next attempt, while an error ends the search at once.
 */
#include "settings/damaged_copy.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "settings/store_file.h"

namespace settings {
namespace {

// Limits the search to the plain name and then "-2" to "-100".
constexpr int kMaxAttempts = 100;

std::string TimeStamp() {
    using namespace std::chrono;
    const auto now = floor<seconds>(system_clock::now());
    // Cutting the time down to whole days gives the date, and the remainder is the time since
    // midnight.
    const auto day = floor<days>(now);
    const year_month_day date(day);
    const hh_mm_ss time(now - day);
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02u%02u-%02ld%02ld%02ld", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<long>(time.hours().count()),
                  static_cast<long>(time.minutes().count()),
                  static_cast<long>(time.seconds().count()));
    return text;
}

}  // namespace

WriteResult KeepDamagedCopy(const std::filesystem::path& file, std::string_view content) {
    std::filesystem::path base = file;
    base += ".corrupt-";
    base += TimeStamp();
    for (int attempt = 1; attempt <= kMaxAttempts; ++attempt) {
        std::filesystem::path copy = base;
        if (attempt > 1) {
            copy += "-";
            copy += std::to_string(attempt);
        }
        const auto created = store_file::CreateNewFile(copy, content);
        if (!created) {
            return WriteFailed("cannot keep a copy of the damaged file: " + created.error());
        }
        // A name already taken is not an error but another Creation value, which sends the loop
        // on.
        if (*created == store_file::Creation::kCreated) {
            return {};
        }
    }
    return WriteFailed("cannot keep a copy of the damaged file: no free name beside " +
                       file.string());
}

}  // namespace settings
