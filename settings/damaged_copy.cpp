#include "settings/damaged_copy.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "settings/store_file.h"

namespace settings {
namespace {

constexpr int kMaxAttempts = 100;

std::string TimeStamp() {
    using namespace std::chrono;
    const auto now = floor<seconds>(system_clock::now());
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
        std::string failure;
        switch (store_file::CreateNewFile(copy, content, failure)) {
            case store_file::CreateOutcome::kCreated:
                return WriteResult::Success();
            case store_file::CreateOutcome::kFailed:
                return WriteResult::Failure("cannot keep a copy of the damaged file: " + failure);
            case store_file::CreateOutcome::kNameTaken:
                break;
        }
    }
    return WriteResult::Failure("cannot keep a copy of the damaged file: no free name beside " +
                                file.string());
}

}  // namespace settings
