#include "settings/store_names.h"

#include "settings/ini_line.h"

namespace settings {
namespace {

std::optional<std::string> ProblemWithName(std::string_view what, std::string_view name) {
    const std::string prefix = std::string(what) + " name ";
    if (name.empty()) {
        return prefix + "is empty";
    }
    if (!ini::IsText(name)) {
        return prefix + "is not UTF-8 text or holds a NUL byte";
    }
    if (name.find_first_of("\r\n") != std::string_view::npos) {
        return prefix + "holds a line break";
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> ProblemWithSectionName(std::string_view section) {
    if (auto problem = ProblemWithName("section", section)) {
        return problem;
    }
    if (section.find(']') != std::string_view::npos) {
        return "section name holds ']'";
    }
    return std::nullopt;
}

std::optional<std::string> ProblemWithKeyName(std::string_view key) {
    if (auto problem = ProblemWithName("key", key)) {
        return problem;
    }
    if (key.find('=') != std::string_view::npos) {
        return "key name holds '='";
    }
    if (key[0] == '[' || key[0] == ';' || key[0] == '#') {
        return "key name begins with '[', ';' or '#'";
    }
    return std::nullopt;
}

std::optional<std::string> ProblemWithValue(std::string_view value) {
    if (!ini::IsText(value)) {
        return "value is not UTF-8 text or holds a NUL byte";
    }
    return std::nullopt;
}

}  // namespace settings
