#pragma once

#include <filesystem>
#include <string_view>

namespace test_support {

// Creates a new folder, private to the user, in the system's temporary folder
// with a name that starts with `prefix` and that no one else has taken.
std::filesystem::path MakeUniqueTempFolder(std::string_view prefix);

}  // namespace test_support
