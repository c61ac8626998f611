#pragma once

#include <string>

#include "desktop/posix/unique_fd.h"

namespace posix {

// Opens the folder at an absolute path so that no other user can have
// steered the way there: every entry on the way, the folder's own entry
// among them, must lie in a folder that only root or the user may change, or
// in a sticky folder (like /tmp) and belong to root or the user. Links on
// the way are followed under the same rule (at most 40 of them); the last
// part must be the folder itself, not a link. An invalid descriptor when
// the path is relative or fails the rule anywhere.
UniqueFd OpenFolderOnSteadyPath(const std::string& path);

}  // namespace posix
