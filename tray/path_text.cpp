#include "tray/path_text.h"

#include "ui/file_lists.h"

namespace tray {

std::string UpperCased(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return upper;
}

std::string JoinPath(std::string_view folder, std::string_view name) {
    std::string path(folder);
    if (!path.empty() && path.back() != ui::kPathSeparator) {
        path += ui::kPathSeparator;
    }
    path += name;
    return path;
}

}  // namespace tray
