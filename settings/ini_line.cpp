#include "settings/ini_line.h"

#include <cstring>

namespace settings::ini {
namespace {

LineInfo Info(LineKind kind, std::string_view name = {}, std::string_view raw_value = {}) {
    return {kind, name, raw_value};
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

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// The length of the valid UTF-8 sequence at the start of `bytes`, or 0.
std::size_t SequenceLength(std::string_view bytes) {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    std::size_t length = 0;
    unsigned char min_second = 0x80, max_second = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            min_second = 0xA0;  // overlong
        if (lead == 0xED)
            max_second = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            min_second = 0x90;  // overlong
        if (lead == 0xF4)
            max_second = 0x8F;  // above U+10FFFF
    } else {
        return 0;
    }
    if (bytes.size() < length) {
        return 0;
    }
    const auto second = static_cast<unsigned char>(bytes[1]);
    if (second < min_second || second > max_second) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (!IsContinuation(static_cast<unsigned char>(bytes[i]))) {
            return 0;
        }
    }
    return length;
}

LineInfo ClassifySectionLine(std::string_view line) {
    const auto close = line.find(']');
    if (close == std::string_view::npos || !AllBlank(line.substr(close + 1))) {
        return Info(LineKind::kGarbage);
    }
    return Info(LineKind::kSection, line.substr(1, close - 1));
}

}  // namespace

bool IsText(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c == 0) {
            return false;
        }
        if (c < 0x80) {
            ++i;
            continue;
        }
        const auto length = SequenceLength(bytes.substr(i));
        if (length == 0) {
            return false;
        }
        i += length;
    }
    return true;
}

LineInfo ClassifyLine(std::string_view line) {
    if (!IsText(line)) {
        return Info(LineKind::kGarbage);
    }
    if (AllBlank(line)) {
        return Info(LineKind::kBlank);
    }
    if (line[0] == ';' || line[0] == '#') {
        return Info(LineKind::kComment);
    }
    if (line[0] == '[') {
        return ClassifySectionLine(line);
    }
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
    rest_.remove_prefix(found ? end + 1 : end);
    return true;
}

}  // namespace settings::ini
