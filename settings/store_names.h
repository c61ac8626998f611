#pragma once

#include <string>
#include <string_view>

#include "common/result.h"

namespace settings {

// Whether a text can be stored as a section name, a key or a value, or
// what keeps it from being stored. Names must be non-empty UTF-8 text
// without line breaks; a section name cannot hold ']', and a key cannot hold
// '=' or begin with '[', ';' or '#' (its line would read as something else).
// A value may hold anything but NUL bytes and invalid UTF-8.
using StorableCheck = common::Result<void, std::string>;
StorableCheck CheckSectionName(std::string_view section);
StorableCheck CheckKeyName(std::string_view key);
StorableCheck CheckValue(std::string_view value);

}  // namespace settings
