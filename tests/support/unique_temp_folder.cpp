/*
 * Makes a folder with a random name in the system's temporary folder and returns its path;
 * removing it is left to the caller. A taken name leads to a new draw, and after 100 draws to a
 * runtime_error.
 */
#include "tests/support/unique_temp_folder.h"

#include <cstdio>
#include <random>
#include <stdexcept>
#include <string>

namespace test_support {

std::filesystem::path MakeUniqueTempFolder(std::string_view prefix) {
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    std::mt19937_64 random(std::random_device{}());
    constexpr int kAttempts = 100;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        // Sixteen hex digits for 64 bits, and the closing null.
        char suffix[17];
        std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(random()));
        std::filesystem::path folder = base / (std::string(prefix) + suffix);
        // Creation fails when the name exists: the folder is ours alone.
        if (std::filesystem::create_directory(folder)) {
            std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
            return folder;
        }
    }
    throw std::runtime_error("cannot create a temporary folder in " + base.string());
}

}  // namespace test_support
