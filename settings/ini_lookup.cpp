#include "settings/ini_lookup.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "settings/ini_line.h"

namespace settings::ini {
namespace {

// The line that starts at `start`, without its line end.
std::string_view LineAt(std::string_view content, std::size_t start) {
    return WithoutLineEnd(content.substr(start, LineEndAt(content, start) - start));
}

bool IsHeaderOf(std::string_view line, std::string_view section) {
    const LineInfo info = ClassifyLine(line);
    return info.kind == LineKind::kSection && info.name == section;
}

// Where the line after the first header of `section` begins, or npos. Only
// header lines can start a section, so the search jumps from one line that
// begins with "[section]" to the next instead of reading every line.
std::size_t FindSectionBody(std::string_view content, std::string_view section) {
    std::string header = "[";
    header.append(section).append("]");
    for (std::size_t found = content.find(header); found != std::string_view::npos;
         found = content.find(header, found + 1)) {
        if ((found == 0 || content[found - 1] == '\n') &&
            IsHeaderOf(LineAt(content, found), section)) {
            return std::min(LineEndAt(content, found) + 1, content.size());
        }
    }
    return std::string_view::npos;
}

}  // namespace

std::size_t LineEndAt(std::string_view content, std::size_t start) {
    const void* found = std::memchr(content.data() + start, '\n', content.size() - start);
    return found ? static_cast<std::size_t>(static_cast<const char*>(found) - content.data())
                 : content.size();
}

std::optional<std::string_view> FindWrittenValue(std::string_view content, std::string_view section,
                                                 std::string_view key) {
    if (content.starts_with(kByteOrderMark)) {
        content.remove_prefix(kByteOrderMark.size());
    }
    const std::size_t body = FindSectionBody(content, section);
    if (body == std::string_view::npos) {
        return std::nullopt;
    }
    return FindKeyLine(content.substr(body), key);
}

std::optional<std::string_view> FindKeyLine(std::string_view lines, std::string_view key) {
    for (std::size_t start = 0; start < lines.size();) {
        const std::size_t end = LineEndAt(lines, start);
        const std::string_view line = WithoutLineEnd(lines.substr(start, end - start));
        start = end + 1;
        if (line.starts_with('[')) {
            if (ClassifyLine(line).kind == LineKind::kSection) {
                return std::nullopt;  // only the first section of a name counts
            }
            continue;
        }
        // An accepted key holds no '=' and cannot begin a comment, so a line that
        // starts with it and '=' is its key line whenever the line is text.
        if (line.size() > key.size() && line[key.size()] == '=' && line.starts_with(key) &&
            IsText(line)) {
            return line.substr(key.size() + 1);
        }
    }
    return std::nullopt;
}

}  // namespace settings::ini
