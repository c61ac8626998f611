#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace settings::ini {

// The sections of file content, found in one pass, for many reads: a read
// then looks only at the lines of its section. It follows the Document's
// reading rules and views the content, which must outlive it. It holds two
// flat arrays whatever the file holds, not a block per line; the table of
// names is made at the first look-up by name.
class SectionIndex {
public:
    struct Section {
        std::string_view name;
        std::string_view lines;  // from the line after the header to the next header
    };

    SectionIndex() = default;
    explicit SectionIndex(std::string_view content);

    // The written (still escaped) value of a key; `section` and `key` must be
    // names that the store accepts.
    std::optional<std::string_view> FindWrittenValue(std::string_view section,
                                                     std::string_view key) const;

    // Every section in file order, later ones of a name included.
    const std::vector<Section>& InFileOrder() const { return sections_; }

private:
    const Section* FirstNamed(std::string_view name) const;
    void IndexNames() const;

    std::vector<Section> sections_;  // in file order
    // Open addressing: 1 + the position in sections_ of the first section of
    // a name, 0 for a free slot. Its size is a power of two; empty until the
    // first look-up by name.
    mutable std::vector<std::uint32_t> slots_;
};

}  // namespace settings::ini
