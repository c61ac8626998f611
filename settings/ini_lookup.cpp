#include "settings/ini_lookup.h"

#include <algorithm>
#include <string>

#include "settings/ini_line.h"

namespace settings::ini {
namespace {

// The line that starts at `start`, without its line end.
std::string_view LineAt(std::string_view content, std::size_t start) {
    const std::string_view line = content.substr(start);
    return WithoutLineEnd(line.substr(0, line.find('\n')));
}

bool IsHeaderOf(std::string_view line, std::string_view section) {
    const LineInfo info = ClassifyLine(line);
    return info.kind == LineKind::kSection && info.name == section;
}

// Where the lines after the first header of `section` begin, or npos. Only
// header lines can start a section, so the search jumps from one line that
// begins with "[section]" to the next instead of reading every line.
std::size_t FindSectionBody(std::string_view content, std::string_view section) {
    std::string header = "[";
    header.append(section).append("]");
    if (content.starts_with(header) && IsHeaderOf(LineAt(content, 0), section)) {
        return std::min(content.find('\n'), content.size());
    }
    for (std::size_t found = content.find(header, 1); found != std::string_view::npos;
         found = content.find(header, found + 1)) {
        if (content[found - 1] != '\n') {
            continue;
        }
        const std::string_view line = LineAt(content, found);
        if (IsHeaderOf(line, section)) {
            return found + line.size();
        }
    }
    return std::string_view::npos;
}

}  // namespace

std::optional<std::string_view> FindWrittenValue(std::string_view content, std::string_view section,
                                                 std::string_view key) {
    if (content.starts_with(kByteOrderMark)) {
        content.remove_prefix(kByteOrderMark.size());
    }
    const std::size_t body = FindSectionBody(content, section);
    if (body == std::string_view::npos) {
        return std::nullopt;
    }
    LineReader reader(content.substr(body));
    std::string_view line;
    reader.Next(line);  // the rest of the header's line end
    while (reader.Next(line)) {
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
