#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace posix {

// A name starting with '.' is hidden.
bool IsHidden(std::string_view name);

// A path split before its last component: "/a/b.tmp" -> "/a", "b.tmp";
// "b.tmp" -> ".", "b.tmp"; "/b.tmp" -> "/", "b.tmp". None for a path without
// a last name ("", "/a/", ".", "..").
struct PathParts {
    std::string folder;
    std::string name;
};
std::optional<PathParts> SplitLastName(std::string_view path);

// The folder part of an absolute path: "/a/b" -> "/a", "/a" -> "/".
std::string ParentFolder(std::string_view path);

}  // namespace posix
