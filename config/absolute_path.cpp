#include "config/absolute_path.h"

#include <filesystem>

namespace config {

namespace {

// Paths are UTF-8 here, whatever the platform's narrow encoding.
std::filesystem::path FromUtf8(std::string_view text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string ToUtf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace

std::string AbsolutePath(std::string_view currentFolder, std::string_view typed) {
    const std::filesystem::path path = FromUtf8(typed);
    // A path with a root of its own (on Windows also one without a drive, or
    // a drive without its root folder) is left to the platform's rules.
    if (typed.empty() || currentFolder.empty() || path.has_root_directory() ||
        path.has_root_name()) {
        return std::string(typed);
    }
    return ToUtf8((FromUtf8(currentFolder) / path).lexically_normal());
}

}  // namespace config
