#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace settings::ini {

// The written (still escaped) value of a key, found in one pass over the file
// content without building a Document; it follows the Document's reading
// rules. `section` and `key` must be names that the store accepts.
std::optional<std::string_view> FindWrittenValue(std::string_view content, std::string_view section,
                                                 std::string_view key);

// The written value of the first key line of `key` among `lines`, content
// that begins at the start of a line, up to the first section header.
std::optional<std::string_view> FindKeyLine(std::string_view lines, std::string_view key);

// Where the line that starts at `start` ends: its LF, or the end of `content`.
std::size_t LineEndAt(std::string_view content, std::size_t start);

}  // namespace settings::ini
