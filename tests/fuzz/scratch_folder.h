#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace settings::fuzz {

// Empties the process's own scratch folder (made on first use, in /dev/shm
// where there is one, so that the store's flushes cost little), writes
// `content` as the store's file unless it is nothing, and gives the file's path.
std::filesystem::path PrepareScratchFolder(const std::optional<std::string>& content);

// The whole file, or nothing when it does not exist.
std::optional<std::string> ReadFile(const std::filesystem::path& file);

}  // namespace settings::fuzz
