#pragma once

#include <string>
#include <string_view>

namespace config {

// The path of a file in a folder: one separator between them, also when the
// folder is the root folder, which ends in one already.
std::string JoinPath(std::string_view folder, std::string_view name);

}  // namespace config
