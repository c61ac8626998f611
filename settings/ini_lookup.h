#pragma once

#include <optional>
#include <string_view>

namespace settings::ini {

// The written (still escaped) value of a key, found in one pass over the file
// content without building a Document; it follows the Document's reading
// rules. `section` and `key` must be names that the store accepts.
std::optional<std::string_view> FindWrittenValue(std::string_view content, std::string_view section,
                                                 std::string_view key);

}  // namespace settings::ini
