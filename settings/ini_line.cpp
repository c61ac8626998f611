#include "settings/ini_line.h"

#include <cstring>

#include "settings/utf8.h"

namespace settings::ini {
namespace {

LineInfo Info(LineKind kind, std::string_view name = {}, std::string_view rawValue = {}) {
    return {kind, name, rawValue};
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool AllBlank(std::string_view text) {
    for (char c : text) {
        if (!IsBlank(c)) {
            return false;
        }
    }
    return true;
}

LineInfo ClassifySectionLine(std::string_view line) {
    // The first ']' ends the name: "[a] " names "a", "[]" has an empty name, and "[a]b]" is
    // garbage.
    const auto close = line.find(']');
    if (close == std::string_view::npos || !AllBlank(line.substr(close + 1))) {
        return Info(LineKind::kGarbage);
    }
    return Info(LineKind::kSection, line.substr(1, close - 1));
}

}  // namespace

bool IsText(std::string_view bytes) {
    return bytes.find('\0') == std::string_view::npos && utf8::IsValid(bytes);
}

LineInfo ClassifyLine(std::string_view line) {
    if (!IsText(line)) {
        return Info(LineKind::kGarbage);
    }
    // An empty line counts as blank, so line[0] below has a character to read.
    if (AllBlank(line)) {
        return Info(LineKind::kBlank);
    }
    if (line[0] == ';' || line[0] == '#') {
        return Info(LineKind::kComment);
    }
    if (line[0] == '[') {
        return ClassifySectionLine(line);
    }
    // Only the first '=' splits, and blanks stay: "a =b=c" gives the key "a " and the value "b=c".
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) {
        return Info(LineKind::kGarbage);
    }
    return Info(LineKind::kKey, line.substr(0, equals), line.substr(equals + 1));
}

std::string_view WithoutLineEnd(std::string_view line) {
    while (line.ends_with('\r')) {
        line.remove_suffix(1);
    }
    return line;
}

LineReader::LineReader(std::string_view content) : rest_(content) {
    if (rest_.starts_with(kByteOrderMark)) {
        rest_.remove_prefix(kByteOrderMark.size());
        had_bom_ = true;
    }
}

bool LineReader::Next(std::string_view& line) {
    if (rest_.empty()) {
        return false;
    }
    const void* found = std::memchr(rest_.data(), '\n', rest_.size());
    std::size_t end = found ? static_cast<const char*>(found) - rest_.data() : rest_.size();
    line = WithoutLineEnd(rest_.substr(0, end));
    // Takes the LF along, so "a\n" holds one line and "a\n\n" two, the second empty.
    rest_.remove_prefix(found ? end + 1 : end);
    return true;
}

}  // namespace settings::ini
