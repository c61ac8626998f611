#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The store's tests make their files in a testsupport::ScratchFolder.
#include "tests/support/scratch_folder.h"

namespace settings::testing {

void WriteBytes(const std::filesystem::path& file, std::string_view bytes);
std::string ReadBytes(const std::filesystem::path& file);
// The names of the entries of a folder, sorted.
std::vector<std::string> NamesIn(const std::filesystem::path& folder);

}  // namespace settings::testing
