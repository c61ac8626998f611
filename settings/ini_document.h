#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "settings/ini_line.h"
#include "settings/settings_change.h"

namespace settings::ini {

// The whole settings file, held line by line so that a rewrite keeps every
// line it does not change: comments, blank lines, unknown sections and keys,
// and lines it cannot make sense of.
//
// Reading rules: the first section of a name counts, later sections of the
// same name are ignored; within it the first line of a key counts. Key lines
// before the first section, and lines that are neither blank, comment,
// section nor key, belong to no section and mean nothing. Lines that are not
// UTF-8 text (invalid bytes, NUL) are dropped: the file is then "damaged".
// A rewrite gives every line it keeps the meaning it had.
class Document {
public:
    Document() = default;
    static Document Parse(std::string_view content);

    // True when parsing dropped lines that were not UTF-8 text.
    bool Damaged() const { return damaged_; }

    // The stored (unescaped) value, or nothing when the key is missing.
    std::optional<std::string> Find(std::string_view section, std::string_view key) const;

    // Replaces the key's value, or adds the key after the last key line of
    // its section, or adds the section with the key at the end.
    void Set(std::string_view section, std::string_view key, std::string_view value);
    // Removes every section of that name with all its lines.
    void RemoveSection(std::string_view section);
    void Apply(const Change& change);

    // The file content: LF line ends, the byte order mark kept when the file had one.
    std::string Serialize() const;

private:
    struct Line {
        LineKind kind;
        std::string text;
    };
    // A section header with the lines up to the next one. The first block
    // holds the lines before any section and has no header.
    struct Block {
        std::string header;
        std::string name;
        std::vector<Line> lines;
    };
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const {
            return std::hash<std::string_view>{}(name);
        }
    };

    const Block* FindSection(std::string_view section) const;
    bool StartsWithByteOrderMark() const;
    void IndexSections();

    std::vector<Block> blocks_{1};
    std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> first_block_of_;
    bool has_bom_ = false;
    bool damaged_ = false;
};

}  // namespace settings::ini
