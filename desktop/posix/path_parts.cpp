/*
 * Splits paths at their last slash as plain text, without asking the file system.
 */
#include "desktop/posix/path_parts.h"

namespace posix {

bool IsHidden(std::string_view name) {
    return !name.empty() && name.front() == '.';
}

std::optional<PathParts> SplitLastName(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    // Without a slash the whole path is the name; "/a/" leaves an empty name and is refused below.
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (name.empty() || name == "." || name == "..") {
        return std::nullopt;
    }
    if (slash == std::string_view::npos) {
        return PathParts{".", std::string(name)};
    }
    // For "/b.tmp" the slash is at 0 and the text before it is empty, so the root is written out.
    return PathParts{slash == 0 ? "/" : std::string(path.substr(0, slash)), std::string(name)};
}

std::string ParentFolder(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos || slash == 0) {
        return "/";
    }
    return std::string(path.substr(0, slash));
}

}  // namespace posix
