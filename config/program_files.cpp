/*
 * Joins a folder and a file name as plain text, without looking at the disk.
 */
#include "config/program_files.h"

#include "ui/file_lists.h"

namespace config {

std::string JoinPath(std::string_view folder, std::string_view name) {
    std::string path(folder);
    // An empty folder gives the bare name; a separator in front would make it a path from the
    // root.
    if (!path.empty() && path.back() != ui::kPathSeparator) {
        path += ui::kPathSeparator;
    }
    path += name;
    return path;
}

}  // namespace config
