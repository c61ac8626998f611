#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "settings/settings_change.h"

namespace settings::fuzz {

// One run of the store's rewrite: the file as it is before (or none), and
// the changes asked of the store: one Save or DeleteSection, or two changes
// committed as one batch.
struct FuzzCase {
    std::optional<std::string> file;
    std::vector<Change> changes;
};

// The names of sections and keys that the lines of `content` could stand
// for, as a reader or a careless writer might take them.
struct NamesInFile {
    std::vector<std::string> sections;
    std::vector<std::string> keys;
};
NamesInFile NamesIn(std::string_view content);

// Decodes the fuzzer's bytes:
//   byte 0       bit 0: DeleteSection instead of Save; bit 1: no file at all;
//                bit 2: a second change follows, and both go in one batch
//   byte 1, 2    how the section and the key are chosen: bit 6 set, the name
//                is the next chunk; else with bit 7 a name found in the file,
//                else one of the store's usual names, picked by the low bits
//   chunks       a length byte and that many bytes: the names asked for by
//                bit 6, then the value
//   the second change, when bit 2 asks for it: a byte whose bit 0 is that of
//                byte 0, then bytes 1 and 2 and the chunks as above
//   the rest     the file's content
FuzzCase DecodeFuzzCase(std::span<const std::uint8_t> bytes);

}  // namespace settings::fuzz
