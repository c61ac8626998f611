#pragma once

#include <string>
#include <string_view>

namespace config {

// The path that a typed path names for this process: a relative path joined
// to the current folder with its "." and ".." steps resolved, so that it
// names the same file for a program started elsewhere. A path with a root, an
// empty one, or any path while the current folder is unknown stays as typed.
std::string AbsolutePath(std::string_view currentFolder, std::string_view typed);

}  // namespace config
