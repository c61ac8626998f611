#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace settings {

// What keeps a text from being stored as a section name, a key or a value,
// or nothing when it can be stored. Names must be non-empty UTF-8 text
// without line breaks; a section name cannot hold ']', and a key cannot hold
// '=' or begin with '[', ';' or '#' (its line would read as something else).
// A value may hold anything but NUL bytes and invalid UTF-8.
std::optional<std::string> ProblemWithSectionName(std::string_view section);
std::optional<std::string> ProblemWithKeyName(std::string_view key);
std::optional<std::string> ProblemWithValue(std::string_view value);

}  // namespace settings
